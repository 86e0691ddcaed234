#include "platform/sound/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace palisade {

PeakLimiter::PeakLimiter(const Def& def)
    : m_makeup(def.makeup), m_ceiling(def.ceiling),
      m_recovery(1.0f - std::exp(-1.0f / (std::max(1e-3f, def.releaseSeconds) * static_cast<float>(def.sampleRate)))) {}

void PeakLimiter::process(std::int16_t* samples, std::size_t frames) {
    constexpr float kFull = 32768.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t* frame = samples + 2 * i;
        const float left = frame[0] / kFull * m_makeup, right = frame[1] / kFull * m_makeup;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float allowed = peak > m_ceiling ? m_ceiling / peak : 1.0f;
        // Down at once, so that not one sample passes; back up slowly, so that it does not pump.
        m_gain = std::min(allowed, m_gain + (1.0f - m_gain) * m_recovery);
        frame[0] = static_cast<std::int16_t>(std::lround(left * m_gain * kFull));
        frame[1] = static_cast<std::int16_t>(std::lround(right * m_gain * kFull));
    }
}

} // namespace palisade
