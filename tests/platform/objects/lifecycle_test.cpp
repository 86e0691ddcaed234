/*
 * Checks the order in which the engine calls a component's hooks while objects are made, switched
 * on and off, and destroyed. Probes write their hooks to a shared log, runFrames drives the world,
 * and a test compares one label's entries or the whole log. Entries pile up, so later expectations
 * repeat earlier ones unless the log is cleared. Waking and enabling happen inside the call that
 * causes them; start and the updates need a frame, and onDestroy waits for its end.
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

namespace palisade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, AnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    addProbe(make("Unit"), "unit");
    EXPECT_THAT(entriesOf("unit"), ElementsAre("awake", "onEnable"));
    runFrames(2);
    EXPECT_THAT(entriesOf("unit"),
                ElementsAre("awake", "onEnable", "start", "update", "lateUpdate", "update", "lateUpdate"));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndEnableHooksFollowEveryChange) {
    GameObject& squad = make("Squad");
    // The parent must be off before the unit gets its probe; under an active parent the probe
    // would wake inside addProbe.
    squad.setActive(false);
    GameObject& unit = make("Unit", &squad);
    addProbe(unit, "unit");
    runFrames(1);
    EXPECT_THAT(entriesOf("unit"), IsEmpty()) << "created under an inactive parent";

    // No frame runs between these switches, so the hooks must come from the calls themselves;
    // awake goes with the first activation and is not repeated by the second.
    squad.setActive(true);
    squad.setActive(false);
    squad.setActive(true);
    unit.setActive(true); // no change: already active
    EXPECT_THAT(entriesOf("unit"), ElementsAre("awake", "onEnable", "onDisable", "onEnable"));

    runFrames(1);
    // The probe has already started, so coming back on gives onEnable and the updates but no
    // second start.
    unit.setActive(false);
    runFrames(1);
    unit.setActive(true);
    runFrames(1);
    EXPECT_THAT(entriesOf("unit"), ElementsAre("awake", "onEnable", "onDisable", "onEnable", "start", "update",
                                               "lateUpdate", "onDisable", "onEnable", "update", "lateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentWakesButNeitherStartsNorUpdatesUntilEnabled) {
    // Scene data can hold a component that is disabled before it wakes; addProbe on an active
    // object would log onEnable at once.
    content.write("scenes/empty.json", R"({"name": "empty", "objects": [
        {"name": "Unit", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "unit"}}]}]})");
    engine().loadSceneNow(0);
    runFrames(2);
    EXPECT_THAT(entriesOf("unit"), ElementsAre("awake"));

    Probe& probe = *world().find("Unit")->getComponent<Probe>();
    probe.setEnabled(true);
    runFrames(1);
    probe.setEnabled(false);
    runFrames(1);
    probe.setEnabled(true);
    runFrames(1);
    EXPECT_THAT(entriesOf("unit"), ElementsAre("awake", "onEnable", "start", "update", "lateUpdate", "onDisable",
                                               "onEnable", "update", "lateUpdate"));
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    GameObject& sleeping = make("Sleeping");
    sleeping.setActive(false);
    addProbe(sleeping, "sleeping");
    addProbe(make("Awake"), "awake");
    world().destroy(sleeping);
    // Both requests come before the frame, yet the awake object still starts and updates in it,
    // because destruction waits for the frame's end.
    world().destroy(*world().find("Awake"));
    runFrames(1);
    EXPECT_THAT(entriesOf("sleeping"), IsEmpty());
    EXPECT_THAT(entriesOf("awake"),
                ElementsAre("awake", "onEnable", "start", "update", "lateUpdate", "onDisable", "onDestroy"));
}

TEST_F(LifecycleTest, ComponentsMadeOrWokenDuringUpdateWaitForTheNextFrame) {
    // The pooled shot comes after the spawner in every walk, so only the start-up rule keeps
    // its update from running in the frame it was switched on.
    GameObject& spawner = make("Spawner");
    GameObject& pooled = make("Pooled");
    pooled.setActive(false);
    addProbe(spawner, "spawner", [this, &pooled](Probe& self, const std::string& what) {
        // The callback hears of every hook, and the spawner updates again in frame 2; without this
        // guard more probes would log under the same labels.
        if (what != "update" || self.world().time().frameCount() != 1) return;
        addProbe(self.world().createObject("Spawned"), "spawned");
        addProbe(self.gameObject(), "sibling");
        pooled.setActive(true);
    });
    addProbe(pooled, "pooled");
    runFrames(1);
    for (const char* label : {"spawned", "sibling", "pooled"}) {
        SCOPED_TRACE(label);
        EXPECT_THAT(entriesOf(label), ElementsAre("awake", "onEnable"));
    }
    runFrames(1);
    for (const char* label : {"spawned", "sibling", "pooled"}) {
        SCOPED_TRACE(label);
        EXPECT_THAT(entriesOf(label), ElementsAre("awake", "onEnable", "start", "update", "lateUpdate"));
    }
}

TEST_F(LifecycleTest, DestructionAskedForDuringAWalkWaitsForTheEndOfTheFrame) {
    GameObject& victim = make("Victim");
    addProbe(victim, "victim");
    addProbe(make("Killer"), "killer", [](Probe& self, const std::string& what) {
        if (what != "update") return;
        // In the second frame the victim is gone and find returns null, so the killer then does
        // nothing.
        if (GameObject* v = self.world().find("Victim")) self.world().destroy(*v);
    });
    runFrames(1);
    // The victim comes first in every walk, so its late update shows it was not cut short.
    EXPECT_THAT(hookLog(),
                ElementsAre("victim.awake", "victim.onEnable", "killer.awake", "killer.onEnable", "victim.start",
                            "killer.start", "victim.update", "killer.update", "victim.lateUpdate", "killer.lateUpdate",
                            "victim.onDisable", "victim.onDestroy"));
    EXPECT_EQ(world().find("Victim"), nullptr);
    const auto victimBefore = entriesOf("victim");
    runFrames(1);
    EXPECT_EQ(entriesOf("victim"), victimBefore);
}

TEST_F(LifecycleTest, ObjectsSwitchedOnDuringAWalkKeepTheirPlaceInIt) {
    // Early and Late were switched off in an earlier frame; Switcher, between them, switches
    // them back on in its update and Gone off. Late's turn is still to come, so it updates in
    // that very frame; Early's has passed; Gone's is cancelled; every walk keeps creation order.
    GameObject& early = make("Early");
    GameObject& switcher = make("Switcher");
    GameObject& late = make("Late");
    GameObject& gone = make("Gone");
    addProbe(early, "early");
    addProbe(switcher, "switcher", [&](Probe& self, const std::string& what) {
        // Frame 1 gets the starts out of the way and frame 2 runs with Early and Late off, so the
        // switch falls in frame 3.
        if (what != "update" || self.world().time().frameCount() != 3) return;
        early.setActive(true);
        late.setActive(true);
        gone.setActive(false);
    });
    addProbe(late, "late");
    addProbe(gone, "gone");
    runFrames(1);
    early.setActive(false);
    late.setActive(false);
    runFrames(1);
    hookLog().clear();
    runFrames(1);
    // The enable and disable entries follow switcher.update directly because they run inside its
    // setActive calls. Early missed the update walk but is on before the late one begins, so it
    // gets lateUpdate alone.
    EXPECT_THAT(hookLog(), ElementsAre("switcher.update", "early.onEnable", "late.onEnable", "gone.onDisable",
                                       "late.update", "early.lateUpdate", "switcher.lateUpdate", "late.lateUpdate"));
}

} // namespace
} // namespace palisade::test
