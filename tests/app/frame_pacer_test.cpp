/*
 * Checks FramePacer on a made-up clock, so nothing here really sleeps. waitsFor plays the part of
 * the game loop: it adds a frame's cost to the time, asks for the wait and adds that too, so each
 * answer shapes the next question. The other tests pass hand-picked times or read the interval.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace palisade {
namespace {

// Runs a loop whose frames take `frameCost` seconds to draw and show, sleeping what the pacer
// asks; returns the waits asked for after the first frame.
std::vector<double> waitsFor(FramePacer& pacer, double frameCost, int frames) {
    std::vector<double> waits;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        now += frameCost;
        const double wait = pacer.waitAfterFrame(now);
        // The first answer is dropped because no earlier frame exists to measure it against.
        if (i > 0) waits.push_back(wait);
        now += wait;
    }
    return waits;
}

TEST(FramePacer, SleepsOffTheFrameOnlyWhenShowingItDidNotWait) {
    struct Case {
        const char* what;
        double frameCost; // in frame intervals
        bool waits;
    };
    // With an interval between 1/61 and 1/60 s, a cost of 60.5/60 intervals is about one 60 Hz
    // refresh and already longer than the interval, so nothing is left to wait.
    const Case cases[] = {
        {"a still frame, not drawn", 0.01, true},
        {"a quick frame with no vsync", 0.3, true},
        {"vsync holding the loop to the display's own 60 Hz", 60.5 / 60.0, false},
        {"frames slower than the display", 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        const double cost = c.frameCost * pacer.interval();
        const std::vector<double> waits = waitsFor(pacer, cost, 600);
        for (double w : waits) {
            if (c.waits) ASSERT_NEAR(w + cost, pacer.interval(), 1e-9) << "each frame fills exactly one interval";
            else ASSERT_EQ(w, 0.0) << "a frame the display already paces is never held back";
        }
    }
}

TEST(FramePacer, ALateFrameDoesNotBringABurstOfUnpacedOnes) {
    FramePacer pacer(60);
    const double interval = pacer.interval();
    pacer.waitAfterFrame(0.0);
    pacer.waitAfterFrame(interval);
    // Keeping the old beat would leave about 30 missed intervals (0.5 s x 60) to run through
    // without a wait.
    EXPECT_EQ(pacer.waitAfterFrame(interval + 0.5), 0.0) << "a half-second hitch";
    EXPECT_NEAR(pacer.waitAfterFrame(interval + 0.5 + 0.001), interval - 0.001, 1e-9)
        << "the beat starts again from the late frame";
}

TEST(FramePacer, AnUnknownDisplayRateCountsAsSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0).interval(), FramePacer(60).interval());
    EXPECT_LT(FramePacer(60).interval(), 1.0 / 60.0) << "never slower than the display";
    EXPECT_GT(FramePacer(60).interval(), 1.0 / 61.0);
}

} // namespace
} // namespace palisade
