#include "platform/sound/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace palisade {
namespace {

// Interleaved stereo: `frames` of a 441 Hz sine at `level` of full scale, the right a copy.
std::vector<std::int16_t> sine(std::size_t frames, float level) {
    std::vector<std::int16_t> s(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        s[2 * i] = s[2 * i + 1] = static_cast<std::int16_t>(std::lround(level * 32767.0f * std::sin(i * 0.0628318f)));
    return s;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(PeakLimiter, GivesTheHeadroomBackAndNeverLetsAPeakThroughTheCeiling) {
    PeakLimiter::Def def; // makeup 4, ceiling 0.89
    struct Case {
        float level; // of the mix made with headroom
        int lowest, highest; // the output's peak after the first few milliseconds
    };
    const Case cases[] = {
        {0.10f, 12900, 13300}, // a lone sound: back at 0.4 of full scale, untouched
        {0.20f, 25800, 26500}, // loud, still under the ceiling
        {0.60f, 28000, 29164}, // a crowd four times too loud for the ceiling: held just under it
        {1.00f, 28000, 29164}, // the headroom itself used up: still no full scale
    };
    for (const Case& c : cases) {
        PeakLimiter limiter(def);
        std::vector<std::int16_t> s = sine(44100, c.level);
        limiter.process(s.data(), s.size() / 2);
        EXPECT_LE(peakOf(s, 0, 44100), 29164) << c.level;
        const int steady = peakOf(s, 4410, 44100);
        EXPECT_GE(steady, c.lowest) << c.level;
        EXPECT_LE(steady, c.highest) << c.level;
    }
}

TEST(PeakLimiter, ComesBackToFullGainAfterALoudBurst) {
    PeakLimiter limiter(PeakLimiter::Def{});
    std::vector<std::int16_t> burst = sine(4410, 0.9f);
    limiter.process(burst.data(), burst.size() / 2);
    EXPECT_LT(limiter.gain(), 0.3f);
    std::vector<std::int16_t> quiet = sine(44100, 0.1f);
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_GE(peakOf(quiet, 30000, 44100), 12900) << "the quiet part after the burst is heard at its level";
}

} // namespace
} // namespace palisade
