/*
 * Checks how the time scale reaches the frame clock. Each frame adds a sixtieth of a second times
 * the scale, a negative scale is held at zero, and a change made in mid-frame waits for the next
 * one.
 */
#include "platform/engine_fixture.h"

namespace palisade::test {
namespace {

class GameTimeTest : public EngineTest {};

TEST_F(GameTimeTest, EachFrameAdvancesOneSixtiethTimesTheScale) {
    GameTime& time = engine().time();
    for (float scale : {1.0f, 0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        time.setTimeScale(scale);
        const double before = time.now();
        const std::uint64_t frames = time.frameCount();
        runFrames(3);
        EXPECT_FLOAT_EQ(time.deltaTime(), scale / 60.0f);
        EXPECT_NEAR(time.now() - before, 3.0 * scale / 60.0, 1e-6);
        EXPECT_EQ(time.frameCount(), frames + 3) << "frames are counted even while time stands";
    }
    time.setTimeScale(-1.0f);
    EXPECT_EQ(time.timeScale(), 0.0f) << "time never runs backwards";
}

TEST_F(GameTimeTest, AScaleSetDuringAFrameHoldsFromTheNextFrameOn) {
    std::vector<float> seen;
    int updates = 0;
    // The probe stops time in its second update, yet frame 2 keeps its full step and frame 3 is
    // the first with none, so now() ends at 2/60.
    addProbe(make("Pause"), "pause", [&](Probe& self, const std::string& what) {
        if (what == "update" && ++updates == 2) self.world().time().setTimeScale(0.0f);
    });
    for (int i = 0; i < 4; ++i) {
        runFrames(1);
        seen.push_back(engine().time().deltaTime());
    }
    EXPECT_EQ(seen, (std::vector<float>{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(engine().time().now(), 2.0 / 60.0, 1e-6);
}

} // namespace
} // namespace palisade::test
