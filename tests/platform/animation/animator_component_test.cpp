/*
 * Drives the animator as a component in a running world: the fixture writes sprites, a two-state
 * controller and an object template as content, then the tests instantiate units, set parameters
 * and run whole frames. Results are read back from the probes' logged calls, the entry counts of
 * the state behaviours and the sprite name on the renderer. A parameter set between frames acts on
 * the next frame, so an attack asked for after the first frame starts on the second. Frames last a
 * sixtieth of a second, which turns clip times into frame counts.
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"

namespace palisade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnimatorComponentTest : public EngineTest {
protected:
    AnimatorComponentTest() {
        content.write("sprites/unit.json",
                      R"({"idle_0": {"rows": ["r"], "palette": "p"}, "idle_1": {"rows": ["r"], "palette": "p"},
                          "attack_0": {"rows": ["r"], "palette": "p"}, "attack_1": {"rows": ["r"], "palette": "p"}})");
        // Idle loops over half a second and waits for the Attack trigger; Attack lasts one second
        // and leaves by exit time alone. No transition tests Run, so a test can change it without
        // moving the machine.
        content.write("animations/unit.json", R"({
          "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Run", "type": "bool"}],
          "clips": {
            "idle": {"loop": true, "frames": [{"sprite": "idle_0", "duration": 0.25}, {"sprite": "idle_1", "duration": 0.25}]},
            "attack": {"frames": [{"sprite": "attack_0", "duration": 0.5}, {"sprite": "attack_1", "duration": 0.5}],
                       "events": [{"time": 0.25, "function": "Add", "int": 3}, {"time": 0.5, "function": "Ping"}]}},
          "states": [
            {"name": "Idle", "clip": "idle", "behaviours": [{"type": "EntryProbe", "fields": {"note": "idle"}}],
             "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}]},
            {"name": "Attack", "clip": "attack", "behaviours": [{"type": "EntryProbe", "fields": {"note": "attack"}}],
             "transitions": [{"to": "Idle", "exitTime": 1.0}]}],
          "default": "Idle"})");
        // Two probes on one object show that a clip event reaches both, not just the first one
        // found.
        content.write("templates/unit.json", R"({"name": "Unit", "components": [
            {"type": "SpriteRenderer"}, {"type": "Animator", "fields": {"controller": "unit"}},
            {"type": "Probe", "fields": {"label": "body"}}, {"type": "Probe", "fields": {"label": "weapon"}}]})");
    }
    GameObject& unit(const std::string& name) {
        GameObject& o = world().instantiate(*library().templateNamed("Unit"), {});
        o.setName(name);
        return o;
    }
    // Dereferences without a check: pass only objects that have an Animator, as those from unit()
    // do.
    static Animator& animator(GameObject& o) { return *o.getComponent<Animator>(); }
    // Entries of a probe that are operation calls, not hooks.
    static std::vector<std::string> calls(const std::string& label) {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start, so "Add(3)" is kept whatever its
        // argument.
        for (const std::string& e : entriesOf(label))
            if (e == "Ping" || e.rfind("Add", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(AnimatorComponentTest, ClipEventsCallOperationsOnEveryComponentOfTheObjectThatHasThem) {
    GameObject& soldier = unit("Soldier");
    // A probe on another object, to show that clip events stay within the animator's own object.
    addProbe(make("Bystander"), "bystander");
    runFrames(1);
    animator(soldier).setTrigger("Attack");
    runFrames(1);
    EXPECT_EQ(animator(soldier).currentStateName(), "Attack");
    // With the entry frame this makes 61: sixty play the one-second clip to its end, and the next
    // takes the exit to Idle.
    runFrames(60);
    EXPECT_THAT(calls("body"), ElementsAre("Add(3)", "Ping"));
    EXPECT_THAT(calls("weapon"), ElementsAre("Add(3)", "Ping"));
    EXPECT_EQ(soldier.getComponent<Probe>()->total, 3);
    EXPECT_THAT(calls("bystander"), IsEmpty());
    EXPECT_EQ(animator(soldier).currentStateName(), "Idle") << "left at the end of the clip";
}

TEST_F(AnimatorComponentTest, EachAnimatorMakesItsOwnStateBehavioursAndCallsThemOnEntry) {
    GameObject& a = unit("A");
    GameObject& b = unit("B");
    // Read before any frame has run: the behaviours exist as soon as the object does, in the order
    // of the controller's states.
    std::vector<EntryProbe*> ofA = a.getComponents<EntryProbe>(), ofB = b.getComponents<EntryProbe>();
    ASSERT_EQ(ofA.size(), 2u);
    ASSERT_EQ(ofB.size(), 2u);
    EXPECT_NE(ofA[0], ofB[0]);
    EXPECT_EQ(ofA[0]->note, "idle");
    EXPECT_EQ(ofA[1]->note, "attack");

    runFrames(1);
    animator(a).setTrigger("Attack");
    // Two frames enter Attack but stay far from its end, so Idle is not entered a second time and
    // its count stays 1.
    runFrames(2);
    EXPECT_THAT(hookLog(), ::testing::IsSupersetOf({"A.entered Idle", "B.entered Idle", "A.entered Attack"}));
    EXPECT_EQ(ofA[0]->entries, 1);
    EXPECT_EQ(ofA[1]->entries, 1);
    EXPECT_EQ(ofB[0]->entries, 1);
    EXPECT_EQ(ofB[1]->entries, 0);
}

TEST_F(AnimatorComponentTest, AnObjectSwitchedOffAndOnStartsOverFromTheDefaultState) {
    GameObject& soldier = unit("Soldier");
    runFrames(1);
    animator(soldier).setBool("Run", true);
    animator(soldier).setTrigger("Attack");
    runFrames(2);
    ASSERT_EQ(animator(soldier).currentStateName(), "Attack");

    // The frame run while the object is off lets the switch take effect before it is turned on
    // again.
    soldier.setActive(false);
    runFrames(1);
    soldier.setActive(true);
    runFrames(1);
    EXPECT_EQ(animator(soldier).currentStateName(), "Idle");
    EXPECT_FALSE(animator(soldier).getBool("Run"));
    EXPECT_EQ(soldier.getComponents<EntryProbe>()[0]->entries, 2) << "the default state is entered again";
    EXPECT_EQ(soldier.getComponent<SpriteRenderer>()->sprite.name, "idle_0");
}

TEST_F(AnimatorComponentTest, TheSpriteFollowsTheClipFrame) {
    GameObject& soldier = unit("Soldier");
    const SpriteRenderer& renderer = *soldier.getComponent<SpriteRenderer>();
    const auto spriteAfter = [&](int frames) {
        runFrames(frames);
        return renderer.sprite.name;
    };
    EXPECT_EQ(spriteAfter(1), "idle_0");
    EXPECT_EQ(spriteAfter(19), "idle_1"); // 0.33 s
    EXPECT_EQ(spriteAfter(15), "idle_0"); // 0.58 s: the loop started over
    // Left running, 15 more frames would reach 0.83 s, which is idle_1; seeing idle_0 proves that
    // time stood still.
    animator(soldier).setEnabled(false);
    EXPECT_EQ(spriteAfter(15), "idle_0") << "a disabled animator stands still";
    animator(soldier).setEnabled(true);
    animator(soldier).setTrigger("Attack");
    EXPECT_EQ(spriteAfter(1), "attack_0");
    // 41 frames into the attack is 0.68 s, past the picture change at 0.5 s and short of the exit
    // at 1 s.
    EXPECT_EQ(spriteAfter(40), "attack_1");
}

// A frame of animation costs what changed: the sprite name is written only when the picture
// changes, each clip event is bound to its operations once, and a trigger already set is not
// set again. A component added later still hears the next event.
TEST_F(AnimatorComponentTest, AnAnimatorDoesNameWorkOnlyWhenSomethingChanges) {
    GameObject& soldier = unit("Soldier");
    Animator& anim = animator(soldier);
    const SpriteRenderer& renderer = *soldier.getComponent<SpriteRenderer>();
    std::string shown;
    std::uint64_t changes = 0;
    // Runs frame by frame so that no picture change is missed. The remembered name starts empty,
    // so the first picture counts as a change too.
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            if (renderer.sprite.name != shown) ++changes;
            shown = renderer.sprite.name;
        }
    };
    watch(110); // nearly two seconds of idling: eight pictures of a quarter second
    EXPECT_EQ(changes, 8u);
    EXPECT_EQ(anim.work().spriteWrites, changes);

    // 70 frames cover the one-second strike and the return to Idle, so the next round starts a new
    // attack. The ten requests come between two frames, and only the first finds the trigger
    // unset.
    for (int attack = 0; attack < 3; ++attack) {
        for (int i = 0; i < 10; ++i) anim.setTrigger("Attack"); // asked for again and again
        watch(70);
    }
    EXPECT_THAT(calls("body"), ElementsAre("Add(3)", "Ping", "Add(3)", "Ping", "Add(3)", "Ping"));
    EXPECT_EQ(anim.work().triggersSet, 3u) << "set once per attack";
    EXPECT_EQ(anim.work().eventBindings, 2u) << "each event bound once";
    EXPECT_EQ(anim.work().spriteWrites, changes);

    // A new component makes the bindings out of date: both events are bound once more, 2 + 2 = 4.
    addProbe(soldier, "late");
    anim.setTrigger("Attack");
    watch(70);
    EXPECT_THAT(calls("late"), ElementsAre("Add(3)", "Ping"));
    EXPECT_EQ(anim.work().eventBindings, 4u);
}

TEST_F(AnimatorComponentTest, ParametersTheControllerLacksOrTypesDifferentlyAreIgnored) {
    GameObject& soldier = unit("Soldier");
    Animator& anim = animator(soldier);
    runFrames(1);
    // The state machine throws on an unknown name or a wrong type; the component drops the call,
    // and reads give false or 0.
    anim.setTrigger("Jump");
    anim.setBool("Jump", true);
    anim.setInteger("Jump", 2);
    anim.resetTrigger("Jump");
    anim.setBool("Attack", true); // a trigger, not a bool
    anim.setTrigger("Run"); // a bool, not a trigger
    EXPECT_FALSE(anim.getBool("Jump"));
    EXPECT_EQ(anim.getInteger("Jump"), 0);
    EXPECT_FALSE(anim.isTriggerSet("Jump"));
    EXPECT_FALSE(anim.isTriggerSet("Attack"));
    EXPECT_FALSE(anim.getBool("Run"));
    // Had setBool reached the Attack trigger, these frames would have left Idle.
    runFrames(5);
    EXPECT_EQ(anim.currentStateName(), "Idle");

    anim.setBool("Run", true);
    EXPECT_TRUE(anim.getBool("Run"));
}

} // namespace
} // namespace palisade::test
