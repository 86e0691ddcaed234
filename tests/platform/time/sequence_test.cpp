/*
 * Runs coroutine sequences through engine frames and checks when they resume and what ends them. A
 * test starts a sequence on a Probe, the coroutine notes its steps in the probe's log, runFrames
 * moves the clock on, and steps() reads the notes back for comparison. Waits are measured in game
 * time while the notes carry frame numbers, so the two drift apart when the time scale is zero. A
 * sequence's life hangs on its game object being active, not on its component being enabled.
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace palisade::test {
namespace {

using ::testing::ElementsAre;

// Notes each step with the frame it ran in.
Sequence twoWaits(Probe& probe, float first, float second) {
    probe.note("step 1 @" + std::to_string(probe.world().time().frameCount()));
    co_await wait(first);
    probe.note("step 2 @" + std::to_string(probe.world().time().frameCount()));
    co_await wait(second);
    probe.note("step 3 @" + std::to_string(probe.world().time().frameCount()));
}

// Switches its own object off mid-step.
Sequence deactivateSelf(Probe& probe) {
    // Half a second is 30 frames, so the deactivation happens while the engine is resuming this
    // sequence, not in the test body.
    co_await wait(0.5f);
    probe.note("before");
    probe.gameObject().setActive(false);
    probe.note("after, same step");
    // Even a zero wait suspends, and a sequence whose object has gone inactive is not resumed from
    // here.
    co_await wait(0.0f);
    probe.note("never");
}

class SequenceTest : public EngineTest {
protected:
    Probe& probe() {
        // Made on first use and then reused. The pointer is not cleared when the object is
        // destroyed, so a test must not call this after that.
        if (!m_probe) m_probe = &addProbe(make("Owner"), "seq");
        return *m_probe;
    }
    // The probe's entries that sequences wrote ("step ..."), hooks left out.
    std::vector<std::string> steps() {
        std::vector<std::string> out;
        // "never" is let through so that a sequence running on past its end shows up in the
        // comparison.
        for (const std::string& e : entriesOf("seq"))
            if (e.rfind("step", 0) == 0 || e == "before" || e == "after, same step" || e == "never") out.push_back(e);
        return out;
    }

private:
    Probe* m_probe = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    // No frame is run here, so the note must have been written inside startSequence.
    probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    EXPECT_THAT(steps(), ElementsAre("step 1 @0"));
}

TEST_F(SequenceTest, ResumesOnTheFirstFrameWhoseTimeReachedTheWait) {
    // Both texts count frames from the start of the case, and the second wait begins where the
    // first ended. A frame lasts about 0.0167 s, so 0.02 s takes two: {0.0f, 0.02f} resumes at 1
    // and ends at 1 + 2 = 3.
    struct Case {
        float first, second;
        const char* resumedAt;
        const char* endedAt;
    };
    // Two seconds are exactly 120 frames: the sum of float steps must not push it to 121.
    const Case cases[] = {{2.0f, 0.5f, "step 2 @120", "step 3 @150"},
                          {1.0f, 1.0f, "step 2 @60", "step 3 @120"},
                          {0.001f, 0.0f, "step 2 @1", "step 3 @2"},
                          {0.0f, 0.02f, "step 2 @1", "step 3 @3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The cases share one engine and one label, so the notes of the previous case must go
        // before the next owner writes its own.
        hookLog().clear();
        const std::uint64_t start = frame();
        auto at = [start](const char* text) { // the same entry, counted from `start`
            std::string s(text);
            const auto pos = s.find('@') + 1;
            // With start at 200, "step 2 @60" becomes "step 2 @260".
            return s.substr(0, pos) + std::to_string(start + std::stoull(s.substr(pos)));
        };
        Probe& owner = addProbe(make("Owner"), "seq");
        owner.startSequence(twoWaits(owner, c.first, c.second));
        // Must exceed the longest case, which ends after 150 frames.
        runFrames(200);
        EXPECT_THAT(steps(), ElementsAre(at("step 1 @0"), at(c.resumedAt), at(c.endedAt)));
    }
}

TEST_F(SequenceTest, AStoppedClockHoldsTheWait) {
    probe().startSequence(twoWaits(probe(), 1.0f, 10.0f));
    runFrames(30);
    engine().time().setTimeScale(0.0f);
    runFrames(300);
    EXPECT_THAT(steps(), ElementsAre("step 1 @0"));
    engine().time().setTimeScale(1.0f);
    runFrames(30);
    // Frames are counted while the clock stands: 30 + 300 + 30 = 360, though only 60 of them moved
    // the wait forward.
    EXPECT_THAT(steps(), ElementsAre("step 1 @0", "step 2 @360"));
}

// A frozen end panel may hold many waiting sequences for as long as the player looks at it;
// frames must not get dearer with them.
TEST_F(SequenceTest, WaitsOnAStoppedClockAreNotVisitedEachFrame) {
    for (int i = 0; i < 1000; ++i) probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    // Due on the same frame though the earlier one waits longer: they resume in start order.
    std::vector<std::string> order;
    auto write = [&](Probe& self, const std::string& what) {
        if (what.rfind("step 2", 0) == 0) order.push_back(self.label);
    };
    // Labels other than "seq" keep these two out of steps(), which must find exactly the 1000
    // others at the end.
    Probe& longer = addProbe(make("Longer"), "longer", write);
    Probe& shorter = addProbe(make("Shorter"), "shorter", write);
    longer.startSequence(twoWaits(longer, 1.0f, 1.0f));
    // 0.99 s is 59.4 frames, which rounds up to frame 60, the same frame on which the 1.0 s wait
    // falls due.
    shorter.startSequence(twoWaits(shorter, 0.99f, 1.0f));
    engine().time().setTimeScale(0.0f);
    runFrames(2);
    // Read after two stopped frames, so that the work of starting the sequences stays out of the
    // measured stretch.
    const std::uint64_t before = world().sequences().stepsTaken();
    runFrames(600);
    EXPECT_EQ(world().sequences().stepsTaken(), before);
    EXPECT_EQ(world().sequences().runningCount(), 1002u);

    engine().time().setTimeScale(1.0f);
    // The stopped frames added nothing, so the full 60 frames are still to come: 59 resume nobody,
    // one more resumes both.
    runFrames(59);
    EXPECT_THAT(order, ::testing::IsEmpty());
    runFrames(1);
    EXPECT_THAT(order, ElementsAre("longer", "shorter"));
    const std::vector<std::string> all = steps();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& e) { return e.rfind("step 2", 0) == 0; }),
              1000);
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesForGood) {
    SequenceId id = probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    runFrames(10);
    probe().gameObject().setActive(false);
    // The sequence has to be gone as soon as setActive returns, without waiting for a frame.
    EXPECT_FALSE(world().sequences().isRunning(id));
    // Reactivating must not revive it; the 200 frames that follow would be enough for both waits.
    probe().gameObject().setActive(true);
    runFrames(200);
    EXPECT_THAT(steps(), ElementsAre("step 1 @0"));
    EXPECT_EQ(world().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectFinishesOnlyThatStep) {
    probe().startSequence(deactivateSelf(probe()));
    runFrames(100);
    EXPECT_THAT(steps(), ElementsAre("before", "after, same step"));
    EXPECT_EQ(world().sequences().runningCount(), 0u);
    // steps() leaves hooks out, so the full log is needed to see that the disable hook ran as
    // well.
    EXPECT_THAT(entriesOf("seq"), ::testing::Contains("onDisable"));
}

TEST_F(SequenceTest, AnInactiveObjectStartsNone) {
    // Nothing could end these later, so they must not begin: one asked for while inactive,
    // one from the disable hook that deactivation runs.
    probe().react = [](Probe& self, const std::string& what) {
        if (what == "onDisable") self.startSequence(twoWaits(self, 0.1f, 0.1f));
    };
    probe().gameObject().setActive(false);
    // Calling twoWaits runs none of its body; a refused start returns a null id and leaves not
    // even "step 1" in the log.
    EXPECT_TRUE(probe().startSequence(twoWaits(probe(), 0.1f, 0.1f)).isNull());
    runFrames(30);
    EXPECT_THAT(steps(), ::testing::IsEmpty());
    EXPECT_EQ(world().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, StopSequenceEndsOnlyThatOne) {
    SequenceId stopped = probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    probe().startSequence(twoWaits(probe(), 0.5f, 0.5f));
    probe().stopSequence(stopped);
    probe().stopSequence(stopped); // harmless twice
    runFrames(200);
    // Both sequences ran their first step when started, hence two equal notes; the later ones, at
    // 30 and 60, belong to the half-second sequence.
    EXPECT_THAT(steps(), ElementsAre("step 1 @0", "step 1 @0", "step 2 @30", "step 3 @60"));
}

TEST_F(SequenceTest, DisablingTheComponentLeavesItsSequencesRunning) {
    probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    // Unlike switching off the game object, this leaves the waits and their frames unchanged.
    probe().setEnabled(false);
    runFrames(200);
    EXPECT_THAT(steps(), ElementsAre("step 1 @0", "step 2 @60", "step 3 @120"));
}

TEST_F(SequenceTest, DestroyingTheObjectEndsItsSequences) {
    probe().startSequence(twoWaits(probe(), 1.0f, 1.0f));
    world().destroy(probe().gameObject());
    runFrames(200);
    EXPECT_THAT(steps(), ElementsAre("step 1 @0"));
    // Checked after the frames have run, so this does not require destroy itself to end the
    // sequence at once.
    EXPECT_EQ(world().sequences().runningCount(), 0u);
}

} // namespace
} // namespace palisade::test
