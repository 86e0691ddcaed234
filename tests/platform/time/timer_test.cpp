/*
 * Puts named operations on timers in a running engine and checks the exact frames on which they
 * are called. Each test attaches probes whose hook writes the current frame number into a log,
 * asks for delayed or repeated calls, runs a fixed number of frames and reads the log back by
 * label. Reading by label still works after the probe itself is destroyed. Sixty frames make one
 * second of game time, so a delay of 0.5 s is expected as "@30".
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace palisade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A component class that content never hears of: it describes no operations.
class Undescribed : public Component {};

class TimerTest : public EngineTest {
protected:
    // A probe that writes down the frame of every call of its operations.
    Probe& clocked(const std::string& label) {
        return addProbe(make(label), label, [](Probe& self, const std::string& what) {
            // An operation with an argument arrives as text such as "Add(0)", so it is matched by
            // its prefix, while "Ping" is matched whole.
            if (what == "Ping" || what.rfind("Add", 0) == 0)
                self.note("@" + std::to_string(self.world().time().frameCount()));
        });
    }
    std::vector<std::string> calls(const std::string& label) {
        std::vector<std::string> out;
        for (const std::string& e : entriesOf(label))
            if (e[0] == '@') out.push_back(e);
        return out;
    }
};

TEST_F(TimerTest, CallsComeAtTheirTimes) {
    struct Case {
        float delay, period;
        std::vector<std::string> frames;
    };
    // A period of 0 means a single call. Repeats are due at fixed times, not counted from the
    // frame of the last call: with delay 0 and period 0.25 s the first call comes on frame 1 and
    // the next at 0.25 s, which is frame 15 and not 16.
    const std::vector<Case> cases = {{0.5f, 0.0f, {"@30"}},
                                     {0.5f, 1.0f, {"@30", "@90"}},
                                     {0.0f, 0.25f, {"@1", "@15", "@30", "@45", "@60", "@75", "@90"}}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        clocked("timer" + std::to_string(i)).invokeRepeating("Ping", cases[i].delay, cases[i].period);
    runFrames(100);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(calls("timer" + std::to_string(i)), ElementsAreArray(cases[i].frames));
    }
}

TEST_F(TimerTest, TimersKeepTickingOnInactiveObjectsAndDisabledComponents) {
    Probe& inactive = clocked("inactive");
    Probe& disabled = clocked("disabled");
    inactive.invokeRepeating("Ping", 0.5f, 0.5f);
    disabled.invoke("Ping", 1.0f);
    inactive.gameObject().setActive(false);
    disabled.setEnabled(false);
    runFrames(60);
    EXPECT_THAT(calls("inactive"), ElementsAre("@30", "@60"));
    EXPECT_THAT(calls("disabled"), ElementsAre("@60"));
}

TEST_F(TimerTest, AStoppedClockHoldsTimers) {
    Probe& probe = clocked("probe");
    probe.invoke("Ping", 0.5f);
    engine().time().setTimeScale(0.0f);
    // Frames go on counting while game time stands still, so the 0.5 s wait is used up only by the
    // later 30 frames: 100 + 30 = 130.
    runFrames(100);
    EXPECT_THAT(calls("probe"), IsEmpty());
    engine().time().setTimeScale(1.0f);
    runFrames(30);
    EXPECT_THAT(calls("probe"), ElementsAre("@130"));
}

TEST_F(TimerTest, TimersEndWithTheirComponent) {
    Probe& probe = clocked("probe");
    probe.invokeRepeating("Ping", 0.5f, 0.5f);
    runFrames(40);
    world().destroy(probe.gameObject());
    runFrames(100);
    EXPECT_THAT(calls("probe"), ElementsAre("@30"));
    EXPECT_EQ(world().timers().size(), 0u);
}

TEST_F(TimerTest, CancelInvokeByNameLeavesTheOtherOperations) {
    Probe& probe = clocked("probe");
    probe.invokeRepeating("Ping", 0.5f, 0.5f);
    probe.invokeRepeating("Add", 0.25f, 0.5f);
    runFrames(40);
    // Frame 40 lies between Ping's calls at 30 and 60, so the cancel removes the one at 60 while
    // Add goes on at 45 and 75.
    probe.cancelInvoke("Ping");
    EXPECT_FALSE(probe.isInvoking("Ping"));
    EXPECT_TRUE(probe.isInvoking("Add"));
    runFrames(40);
    EXPECT_THAT(entriesOf("probe"), ::testing::Contains("Add(0)")) << "a timer calls without an argument";
    probe.cancelInvoke();
    EXPECT_FALSE(probe.isInvoking("Add"));
    runFrames(60);
    EXPECT_THAT(calls("probe"), ElementsAre("@15", "@30", "@45", "@75"));
}

TEST_F(TimerTest, AnOperationTheClassDoesNotDescribeIsRefused) {
    Probe& probe = clocked("probe");
    try {
        probe.invoke("Fire", 1.0f);
        ADD_FAILURE() << "expected a refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"Fire\""));
        EXPECT_THAT(e.what(), HasSubstr("Probe"));
    }
    Undescribed& plain = make("Plain").addComponent<Undescribed>();
    EXPECT_THROW(plain.invokeRepeating("Ping", 1.0f, 1.0f), std::invalid_argument);
    // A refused request must leave no timer behind.
    EXPECT_EQ(world().timers().size(), 0u);
}

} // namespace
} // namespace palisade::test
