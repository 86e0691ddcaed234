#pragma once

#include <cstdint>
#include <random>

namespace palisade {

// The run's one source of chance. Same seed, same battle: the draws below are written out
// here rather than taken from the standard distributions, whose results differ between
// standard libraries.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}

    void reseed(std::uint64_t seed) { m_engine.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32))); }

    // Uniform integer from `low` up to, not including, `highExclusive`; `low` when the range is empty.
    int range(int low, int highExclusive);
    // Uniform float from `low` to `high`, both included.
    float range(float low, float high);

private:
    std::mt19937 m_engine;
};

} // namespace palisade
