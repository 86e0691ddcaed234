#pragma once

#include <cstdint>
#include <limits>

namespace palisade {

// Counters the store keeps for ever (kills, upgrade points, mission wins) stop at the ends of
// a 32-bit integer instead of wrapping round to the other end.
constexpr int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

constexpr int saturatingSub(int a, int b) {
    return saturatingAdd(a, b == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -b);
}

} // namespace palisade
