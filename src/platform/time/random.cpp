#include "platform/time/random.h"

namespace palisade {

int Random::range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(highExclusive) - low);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = std::uint32_t(0xFFFFFFFFu) - (std::uint32_t(0xFFFFFFFFu) % span + 1) % span;
    std::uint32_t draw = m_engine();
    while (draw > limit) draw = m_engine();
    return static_cast<int>(static_cast<std::int64_t>(low) + draw % span);
}

float Random::range(float low, float high) {
    // 24 bits over [0, 2^24] inclusive, so both ends can come up.
    const std::uint32_t steps = 1u << 24;
    std::uint32_t draw = m_engine() % (steps + 1);
    return low + (high - low) * (static_cast<float>(draw) / static_cast<float>(steps));
}

} // namespace palisade
