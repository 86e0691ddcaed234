/*
 * Tests the animation state machine without a world: a controller is parsed from JSON, a machine
 * runs on it by explicit time steps, and a recorder turns reported entries and clip events into
 * lines to compare. An update first enters the default state if that is still due, otherwise it
 * tests transitions, any-state ones ahead of the state's own; then it plays the step's time in the
 * resulting state and reports the events crossed. Reaching the end of a clip therefore shows its
 * effect one update later. The last tests cover listeners that change the machine while it
 * reports, and the parser's error messages.
 */
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_machine.h"
#include "platform/content/content_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace palisade {
namespace {

using nlohmann::json;

// Times and durations are binary fractions so that "exactly at the end of an update" is exact.
const char* const kUnitController = R"({
  "parameters": [
    {"name": "Move", "type": "trigger"},
    {"name": "Attack", "type": "trigger"},
    {"name": "GetHurt", "type": "trigger"},
    {"name": "Dead", "type": "trigger"},
    {"name": "Random", "type": "int", "default": 1},
    {"name": "Run", "type": "bool", "default": true},
    {"name": "Blend", "type": "float", "default": 0.5}
  ],
  "clips": {
    "walk": {"loop": true,
             "frames": [{"sprite": "walk_0", "duration": 0.125}, {"sprite": "walk_1", "duration": 0.125}],
             "events": [{"time": 0.1875, "function": "Swish"}, {"time": 0, "function": "Step"}]},
    "attack": {"frames": [{"sprite": "attack_0", "duration": 0.125}, {"sprite": "attack_1", "duration": 0.375}],
               "events": [{"time": 0.125, "function": "ActivateDamagePoint"},
                          {"time": 0.375, "function": "DeactivateDamagePoint"}]},
    "hurt": {"frames": [{"sprite": "hurt_0", "duration": 0.25}]},
    "dead": {"frames": [{"sprite": "dead_0", "duration": 0.125}, {"sprite": "dead_1", "duration": 0.125}],
             "events": [{"time": 0, "function": "ActivateDeadEffect", "int": 1},
                        {"time": 0.25, "function": "PlayDeadNoise", "string": "last"}]}
  },
  "states": [
    {"name": "Walk", "clip": "walk",
     "behaviours": [{"type": "SetStateSMB", "fields": {"numberAnimationRandom": 2}}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}]},
    {"name": "Attack", "clip": "attack",
     "transitions": [{"to": "Attack", "exitTime": 1.0, "conditions": [{"parameter": "Attack"}]},
                     {"to": "Walk", "exitTime": 1.0}]},
    {"name": "Hurt", "clip": "hurt", "speed": 2.0, "transitions": [{"to": "Walk", "exitTime": 1.0}]},
    {"name": "Dead", "clip": "dead", "behaviours": [{"type": "SMZombieDead", "fields": {"index": 1}}]}
  ],
  "anyState": [
    {"to": "Dead", "conditions": [{"parameter": "Dead"}]},
    {"to": "Hurt", "conditions": [{"parameter": "GetHurt"}], "canTransitionToSelf": true}
  ],
  "default": "Walk"
})";

// Only a label for the parser, which puts it at the front of its error messages; the JSON comes
// from the string above.
constexpr const char* kFile = "anim/bluecoat.json";

// Writes down everything the machine reports, as short readable lines.
class Recorder : public AnimationListener {
public:
    // Keeps a reference for looking up state names, so the controller must outlive the recorder.
    explicit Recorder(const AnimatorController& controller) : m_controller(controller) {}

    // The line is logged before the hook runs, so whatever the hook does to the machine comes
    // after the entry in the log.
    void onStateEnter(std::size_t state) override {
        m_log.push_back("enter " + m_controller.states()[state].name);
        if (onEnter) onEnter(state);
    }
    // An int argument gives "ActivateDeadEffect(1)", a string one "PlayDeadNoise(last)"; an event
    // with neither is logged by its bare name.
    void onClipEvent(const AnimationEvent& event) override {
        std::string line = event.function;
        if (event.argumentType == EventArgumentType::Int) line += "(" + std::to_string(event.intArgument) + ")";
        if (event.argumentType == EventArgumentType::String) line += "(" + event.stringArgument + ")";
        m_log.push_back(line);
        if (onEvent) onEvent(event);
    }

    // Everything reported since the last call.
    std::vector<std::string> take() {
        // Swapping with an empty vector hands the lines over and clears the log in one move, so
        // the next call starts from nothing.
        std::vector<std::string> out;
        out.swap(m_log);
        return out;
    }

    // Optional reactions for tests that change the machine from inside a report; left empty, they
    // are skipped.
    std::function<void(std::size_t)> onEnter;
    std::function<void(const AnimationEvent&)> onEvent;

private:
    const AnimatorController& m_controller;
    std::vector<std::string> m_log;
};

using Log = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
protected:
    // Must stay declared before the machine and the recorder: members are built in declaration
    // order, and both are constructed from it.
    AnimatorController controller = parseAnimatorController(json::parse(kUnitController), kFile);
    AnimatorStateMachine machine{controller};
    Recorder recorder{controller};

    std::string stateName() const { return controller.states()[machine.currentState()].name; }
    // Takes the log right after the update, so the result holds this step's reports only, provided
    // that earlier updates also went through here.
    Log step(float dt) {
        machine.update(dt, recorder);
        return recorder.take();
    }
};

TEST_F(AnimatorTest, ParsesStatesBehavioursAndOrderedEvents) {
    ASSERT_EQ(controller.states().size(), 4u);
    // States are known by their index in declaration order: Walk is 0 and Dead is 3. A name not
    // found gives an empty optional.
    EXPECT_EQ(controller.defaultState(), *controller.findState("Walk"));
    EXPECT_EQ(controller.findState("Dead"), 3u);
    EXPECT_FALSE(controller.findState("Fly"));

    const AnimatorState& walk = controller.states()[0];
    ASSERT_EQ(walk.behaviours.size(), 1u);
    EXPECT_EQ(walk.behaviours[0].type, "SetStateSMB");
    EXPECT_EQ(*walk.behaviours[0].fields, json::parse(R"({"numberAnimationRandom": 2})"));
    // The pointer leads to the fields object itself, not to the behaviour around it.
    EXPECT_EQ(walk.behaviours[0].pointer, "/states/0/behaviours/0/fields");

    // Written out of order; played in time order, and each still knows where it was written.
    const AnimationClip& walkClip = controller.clips()[walk.clip];
    // Step at time 0 is written second but comes out first, and its pointer still says index 1.
    ASSERT_EQ(walkClip.events().size(), 2u);
    EXPECT_EQ(walkClip.events()[0].function, "Step");
    EXPECT_EQ(walkClip.events()[0].pointer, "/clips/walk/events/1");
    EXPECT_EQ(walkClip.events()[1].function, "Swish");
    // A clip has no length of its own in the JSON; it is the sum of its frames, 0.125 + 0.125.
    EXPECT_DOUBLE_EQ(walkClip.length(), 0.25);

    // The Dead transition leaves canTransitionToSelf out, which shows that the default is false.
    ASSERT_EQ(controller.anyStateTransitions().size(), 2u);
    EXPECT_FALSE(controller.anyStateTransitions()[0].canTransitionToSelf);
    EXPECT_TRUE(controller.anyStateTransitions()[1].canTransitionToSelf);
}

TEST_F(AnimatorTest, ParametersStartAtDefaultsAndAgreeByNameAndIndex) {
    EXPECT_EQ(machine.getInteger("Random"), 1);
    EXPECT_TRUE(machine.getBool("Run"));
    EXPECT_FLOAT_EQ(machine.getFloat("Blend"), 0.5f);
    EXPECT_FALSE(machine.isTriggerSet("Attack"));

    // Values are written by index here and read by name below, so both ways must reach the same
    // slot.
    const std::size_t random = controller.requireParameter("Random", ParameterType::Int);
    const std::size_t run = controller.requireParameter("Run", ParameterType::Bool);
    const std::size_t blend = controller.requireParameter("Blend", ParameterType::Float);
    const std::size_t attack = controller.requireParameter("Attack", ParameterType::Trigger);
    machine.setInteger(random, -7);
    machine.setBool(run, false);
    machine.setFloat(blend, 2.5f);
    machine.setTrigger(attack);
    EXPECT_EQ(machine.getInteger("Random"), -7);
    EXPECT_FALSE(machine.getBool("Run"));
    EXPECT_FLOAT_EQ(machine.getFloat("Blend"), 2.5f);
    EXPECT_TRUE(machine.isTriggerSet("Attack"));
    machine.resetTrigger("Attack");
    EXPECT_FALSE(machine.isTriggerSet(attack));

    // Reset restores the declared defaults, not zeros: Random goes from -7 back to 1 and Run from
    // false back to true.
    machine.reset();
    EXPECT_EQ(machine.getInteger(random), 1);
    EXPECT_TRUE(machine.getBool(run));
}

TEST_F(AnimatorTest, ParameterMisuseIsRefusedLoudly) {
    // A bad index throws std::invalid_argument, while a bad name throws ContentError, which can
    // quote the file and the name asked for.
    const std::size_t attack = *controller.findParameter("Attack");
    EXPECT_THROW(machine.setBool(attack, true), std::invalid_argument);
    // The size is one past the last valid index, the smallest index out of range.
    EXPECT_THROW(machine.setTrigger(controller.parameters().size()), std::invalid_argument);

    // Caught by hand rather than with EXPECT_THROW because the whole message is checked, not just
    // the type.
    try {
        machine.setTrigger("Shoot");
        FAIL() << "an undeclared trigger was accepted";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(),
                     R"(anim/bluecoat.json: /parameters: expected a trigger parameter named "Shoot", found none)");
    }
    try {
        machine.setBool("Attack", true);
        FAIL() << "a trigger was set as a bool";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(),
                     R"(anim/bluecoat.json: /parameters: expected a bool parameter named "Attack", found a trigger)");
    }
}

// One state that leaves for "Next" when the condition holds, checked for each kind of test.
TEST(AnimatorConditions, EachComparisonFiresOnlyWhenItHolds) {
    struct Case {
        const char* condition;
        std::function<void(AnimatorStateMachine&)> set;
        bool fires;
    };
    // These build setters that capture the value by copy, so they stay valid in the table after
    // the helper call has returned.
    const auto integer = [](int value) { return [value](AnimatorStateMachine& m) { m.setInteger("Random", value); }; };
    const auto real = [](float value) { return [value](AnimatorStateMachine& m) { m.setFloat("Blend", value); }; };
    const auto boolean = [](bool value) { return [value](AnimatorStateMachine& m) { m.setBool("Run", value); }; };
    // The comparisons are strict: Random at 1 is neither greater nor less than 1, and Blend at 0.5
    // is not greater than 0.5.
    const Case cases[] = {
        {R"({"parameter": "Random", "equals": 2})", integer(2), true},
        {R"({"parameter": "Random", "equals": 2})", integer(3), false},
        {R"({"parameter": "Random", "notEquals": 2})", integer(3), true},
        {R"({"parameter": "Random", "notEquals": 2})", integer(2), false},
        {R"({"parameter": "Random", "greater": 1})", integer(2), true},
        {R"({"parameter": "Random", "greater": 1})", integer(1), false},
        {R"({"parameter": "Random", "less": 1})", integer(0), true},
        {R"({"parameter": "Random", "less": 1})", integer(1), false},
        {R"({"parameter": "Run", "equals": false})", boolean(false), true},
        {R"({"parameter": "Run", "equals": false})", boolean(true), false},
        {R"({"parameter": "Blend", "greater": 0.5})", real(0.75f), true},
        {R"({"parameter": "Blend", "greater": 0.5})", real(0.5f), false},
        {R"({"parameter": "Blend", "less": 0.5})", real(0.25f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Parsed anew for each case, so the condition appended below is the only one in the list.
        json document = json::parse(R"({
          "parameters": [{"name": "Random", "type": "int"}, {"name": "Run", "type": "bool"},
                         {"name": "Blend", "type": "float"}],
          "clips": {"still": {"frames": [{"sprite": "s", "duration": 1}]}},
          "states": [{"name": "Wait", "clip": "still", "transitions": [{"to": "Next", "conditions": []}]},
                     {"name": "Next", "clip": "still"}],
          "default": "Wait"
        })");
        document["states"][0]["transitions"][0]["conditions"].push_back(json::parse(c.condition));
        const AnimatorController controller = parseAnimatorController(document, "conditions.json");
        AnimatorStateMachine machine(controller);
        Recorder recorder(controller);
        c.set(machine);
        // The first update only enters Wait; the second is the first to test the transition, so
        // one update would leave the firing cases in Wait as well.
        machine.update(0.1f, recorder);
        machine.update(0.1f, recorder);
        // Index 1 is Next and 0 is Wait, in the order of the states above.
        EXPECT_EQ(machine.currentState(), c.fires ? 1u : 0u);
    }
}

TEST_F(AnimatorTest, FirstUpdateEntersTheDefaultStateBeforeAnyTransition) {
    // The sprite can be read before the first update, although the state's entry has not been
    // reported yet.
    EXPECT_EQ(machine.currentSprite(), "walk_0");
    // Set before the first update, the trigger is not lost: Walk is entered first and Dead follows
    // on the next update.
    machine.setTrigger("Dead");
    EXPECT_EQ(step(0.0625f), (Log{"enter Walk", "Step"}));
    EXPECT_EQ(step(0.0625f), (Log{"enter Dead", "ActivateDeadEffect(1)"}));

    // After a reset the machine is in Walk at once, but the entry is reported by the next update,
    // as on a fresh machine.
    machine.reset();
    EXPECT_EQ(stateName(), "Walk");
    EXPECT_EQ(step(0.0625f), (Log{"enter Walk", "Step"}));
}

// Game code sets "Attack" every frame while a unit fights; each strike is one play of the clip.
TEST_F(AnimatorTest, TriggerSetEveryFrameRestartsTheStrikeOnlyAtItsEnd) {
    // Uses up the first update, which enters Walk, so that the Attack trigger can act in the
    // loop's first step.
    step(0.125f);
    machine.setTrigger("Move"); // tested by no transition here: must survive everything below
    Log log;
    // The strike stands at 0.125, 0.25, 0.375 and 0.5 s after the first four steps. The fifth
    // finds it at its end with the trigger set and takes the restart, which is listed ahead of the
    // exit to Walk. The trigger being set mid-clip has no effect because the restart also demands
    // exit time 1.
    for (int frame = 0; frame < 5; ++frame) {
        machine.setTrigger("Attack");
        for (const std::string& line : step(0.125f)) log.push_back(line);
    }
    EXPECT_EQ(log, (Log{"enter Attack", "ActivateDamagePoint", "DeactivateDamagePoint", "enter Attack",
                        "ActivateDamagePoint"}));
    EXPECT_TRUE(machine.isTriggerSet("Move"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFiresAndKeptUntilThen) {
    step(0.125f);
    machine.setTrigger("Attack");
    EXPECT_EQ(step(0.125f), (Log{"enter Attack", "ActivateDamagePoint"}));
    EXPECT_FALSE(machine.isTriggerSet("Attack")); // so the strike's own re-start does not fire as well

    // Normalized time below 1 leaves the state alone.
    EXPECT_EQ(step(0.125f), Log{});
    EXPECT_EQ(step(0.125f), Log{"DeactivateDamagePoint"});
    EXPECT_EQ(step(0.125f), Log{});
    // The clip has just reached 0.5 of 0.5 s, yet the state is still Attack: transitions are
    // tested at the start of an update, so the exit comes with the next one.
    EXPECT_DOUBLE_EQ(machine.normalizedTime(), 1.0);
    EXPECT_EQ(stateName(), "Attack");
    EXPECT_EQ(machine.currentSprite(), "attack_1");
    EXPECT_EQ(step(0.125f), (Log{"enter Walk", "Step"}));

    // A trigger no transition of the current state tests waits, across frames, for one that does.
    machine.setTrigger("GetHurt");
    step(0.0625f);
    // Hurt is halfway through here: 0.0625 s at speed 2 is 0.125 of its 0.25 s. Its only
    // transition waits for the clip's end and does not test Attack, so the trigger stays set.
    machine.setTrigger("Attack");
    EXPECT_EQ(step(0.0625f), Log{});
    EXPECT_EQ(stateName(), "Hurt");
    EXPECT_TRUE(machine.isTriggerSet("Attack"));
    EXPECT_EQ(step(0.0625f), (Log{"enter Walk", "Step"})); // speed 2: the quarter-second clip is over
    // Attack was already set when Walk was entered, but that update had taken its one transition;
    // the strike starts now. It stands at 0.0625 s, short of its first event at 0.125.
    EXPECT_EQ(step(0.0625f), (Log{"enter Attack"}));
    EXPECT_FALSE(machine.isTriggerSet("Attack"));
}

TEST_F(AnimatorTest, AnyStateComesFirstAndDoesNotReenterUnlessAllowed) {
    step(0.125f);
    // Both triggers have a transition ready from Walk. The any-state one wins, and the loser's
    // trigger is not used up.
    machine.setTrigger("Attack");
    machine.setTrigger("Dead");
    EXPECT_EQ(step(0.125f), (Log{"enter Dead", "ActivateDeadEffect(1)"}));
    EXPECT_TRUE(machine.isTriggerSet("Attack"));

    // Already dead: "Dead" again neither re-enters nor is used up.
    machine.setTrigger("Dead");
    // The entry step left the clip at 0.125 s, so this one reaches 0.25, where the last event
    // sits. A re-entry would have logged "enter Dead" instead.
    EXPECT_EQ(step(0.125f), Log{"PlayDeadNoise(last)"});
    EXPECT_EQ(stateName(), "Dead");
    EXPECT_TRUE(machine.isTriggerSet("Dead"));

    // "Hurt" may restart itself: entry reported again and the clip starts over.
    machine.resetTrigger("Dead");
    machine.setTrigger("GetHurt");
    EXPECT_EQ(step(0.0625f), Log{"enter Hurt"});
    machine.setTrigger("GetHurt");
    EXPECT_EQ(step(0.0625f), Log{"enter Hurt"});
    // 0.0625 s at speed 2 is half of the 0.25 s clip. Without the restart the two steps would add
    // up to 1.0.
    EXPECT_DOUBLE_EQ(machine.normalizedTime(), 0.5);
}

TEST_F(AnimatorTest, LoopingClipReportsEveryPassOnceEvenWhenOneUpdateSpansSeveral) {
    // Entering a state already spends the step's time in it, so the clip stands at 0.0625
    // afterwards, not at 0.
    EXPECT_EQ(step(0.0625f), (Log{"enter Walk", "Step"}));
    // 0.0625 -> 0.6875 crosses two loop ends; the last event sits exactly on the window's end.
    EXPECT_EQ(step(0.625f), (Log{"Swish", "Step", "Swish", "Step", "Swish"}));
    // 0.6875 s is 0.1875 into the third pass, past the picture change at 0.125.
    EXPECT_EQ(machine.currentSprite(), "walk_1");
    EXPECT_EQ(step(0.0625f), Log{"Step"}); // the wrap to the next pass, exactly at 0.75
    EXPECT_EQ(machine.currentSprite(), "walk_0");
    EXPECT_EQ(step(0.0625f), Log{});
    // An update of zero length crosses nothing and repeats nothing.
    EXPECT_EQ(step(0.0f), Log{});
    // Looping time is not wrapped here: 0.8125 s over a 0.25 s clip is 3.25, that is three full
    // passes and a quarter.
    EXPECT_DOUBLE_EQ(machine.normalizedTime(), 3.25);
}

// A crowd's animators mostly only count time: a step that keeps the picture and meets no event
// is not worked out, and the pictures and events are still exactly the clip's, step by step.
TEST_F(AnimatorTest, StepsThatChangeNothingAreNotWorkedOut) {
    // Enters Walk without spending time, so that step i below ends at exactly i/64 s. It also
    // takes the first "Step" out of the log.
    EXPECT_EQ(step(0.0f), (Log{"enter Walk", "Step"}));
    // Counted from after the entry, so the work of entering Walk is not charged to the steps
    // measured.
    const std::uint64_t before = machine.stepsWorkedOut();
    Log heard;
    for (int i = 1; i <= 128; ++i) { // two seconds, eight passes of the walk
        const Log log = step(1.0f / 64.0f);
        heard.insert(heard.end(), log.begin(), log.end());
        // Exact because the step is a binary fraction: i = 8 gives 0.125 and the second picture, i
        // = 16 wraps to 0 and the first.
        const double local = std::fmod(i / 64.0, 0.25);
        EXPECT_EQ(machine.currentSprite(), local < 0.125 ? "walk_0" : "walk_1") << "step " << i;
    }
    Log expected;
    // Swish comes first because the opening Step is already taken. Step closes a pass at the wrap,
    // the eighth exactly on the last of the 128 updates.
    for (int pass = 0; pass < 8; ++pass) expected.insert(expected.end(), {"Swish", "Step"});
    EXPECT_EQ(heard, expected);
    // Two frame changes and an event a pass, where the first change and the next pass's
    // "Step" fall on one step: 24 of the 128.
    EXPECT_LE(machine.stepsWorkedOut() - before, 32u);
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopFiresOnceAndHoldsItsLastFrame) {
    step(0.125f);
    machine.setTrigger("Dead");
    EXPECT_EQ(step(0.0f), (Log{"enter Dead", "ActivateDeadEffect(1)"}));
    EXPECT_EQ(step(0.0f), Log{}); // time-0 events belong to the entry only
    // Reaches 0.125 s, where the second picture begins; the clip's last event is still 0.125 s
    // away.
    EXPECT_EQ(step(0.125f), Log{});
    EXPECT_EQ(machine.currentSprite(), "dead_1");
    // Far past the end of the 0.25 s clip, the event at its very end is still heard once; the next
    // long step reports nothing more.
    EXPECT_EQ(step(5.0f), Log{"PlayDeadNoise(last)"});
    EXPECT_EQ(step(5.0f), Log{});
    EXPECT_EQ(machine.currentSprite(), "dead_1");
}

// A soldier switched off by its own strike starts over: the strike's other events crossed in
// that update are still heard, and the next strike hears all of its events again.
TEST_F(AnimatorTest, MachineStartedOverByItsOwnEventHearsTheRestAndThenTheWholeClipAgain) {
    step(0.125f);
    machine.setTrigger("Attack");
    EXPECT_EQ(step(0.0625f), Log{"enter Attack"});
    // The reset happens while the machine is still reporting the events of the current update, so
    // that loop must survive its state being changed from inside.
    recorder.onEvent = [this](const AnimationEvent& e) {
        if (e.function == "ActivateDamagePoint") machine.reset();
    };
    // The step spans 0.0625 to 0.4375 s of the strike and so crosses both events. The first one
    // resets the machine, and the second is still reported.
    EXPECT_EQ(step(0.375f), (Log{"ActivateDamagePoint", "DeactivateDamagePoint"}));
    // Without this the next strike would be reset by its first event too.
    recorder.onEvent = nullptr;
    EXPECT_EQ(step(0.125f), (Log{"enter Walk", "Step"}));
    machine.setTrigger("Attack");
    // One step plays the whole half-second clip from its entry, so both events must be heard
    // again.
    EXPECT_EQ(step(0.5f), (Log{"enter Attack", "ActivateDamagePoint", "DeactivateDamagePoint"}));
    // No time passes, but the strike is at its end and its trigger is used up, so the plain exit
    // to Walk is taken.
    EXPECT_EQ(step(0.0f), (Log{"enter Walk", "Step"}));
}

// The pattern of a state-entry behaviour that picks a variant: it writes "Random" while the
// entry is being reported, and the branch is taken on the next update.
TEST(AnimatorBehaviours, ParameterWrittenDuringEntryDecidesTheNextTransition) {
    const AnimatorController controller = parseAnimatorController(json::parse(R"({
      "parameters": [{"name": "Random", "type": "int"}],
      "clips": {"pose": {"frames": [{"sprite": "p", "duration": 1}]}},
      "states": [
        {"name": "Pick", "clip": "pose", "behaviours": [{"type": "SetStateSMB"}],
         "transitions": [{"to": "VariantA", "conditions": [{"parameter": "Random", "equals": 1}]},
                         {"to": "VariantB", "conditions": [{"parameter": "Random", "equals": 2}]}]},
        {"name": "VariantA", "clip": "pose"},
        {"name": "VariantB", "clip": "pose"}
      ],
      "default": "Pick"
    })"),
                                                                  "variants.json");
    // A behaviour written without fields gets an empty object, so its fields can be dereferenced
    // all the same.
    EXPECT_EQ(*controller.states()[0].behaviours[0].fields, json::object());
    AnimatorStateMachine machine(controller);
    Recorder recorder(controller);
    // Writes only on entry to Pick, which is state 0. The second update then finds Random at 2,
    // passes over VariantA and takes VariantB.
    recorder.onEnter = [&](std::size_t state) {
        if (state == 0) machine.setInteger("Random", 2);
    };
    machine.update(0.1f, recorder);
    machine.update(0.1f, recorder);
    EXPECT_EQ(recorder.take(), (Log{"enter Pick", "enter VariantB"}));
}

// Each case breaks the unit controller in one place; the message must lead straight to it.
TEST(AnimatorParse, ErrorsNameFilePointerAndWhatWasExpected) {
    // The patch is a JSON Patch applied to the unit controller; the message leaves out the file
    // name, which the comparison below puts in front.
    struct Case {
        const char* patch;
        const char* message;
    };
    // Indices count from 0 in declaration order, so changing the unit controller's order breaks
    // these paths. An add at an array index inserts there: the bare Random condition becomes
    // number 0 and pushes the Attack one to 1.
    const Case cases[] = {
        {R"([{"op": "replace", "path": "/states/0/transitions/0/conditions/0/parameter", "value": "Atack"}])",
         R"(/states/0/transitions/0/conditions/0/parameter: expected a declared parameter, found "Atack")"},
        {R"([{"op": "replace", "path": "/states/1/clip", "value": "atack"}])",
         R"(/states/1/clip: expected a declared clip, found "atack")"},
        {R"([{"op": "replace", "path": "/anyState/0/to", "value": "Died"}])",
         R"(/anyState/0/to: expected a declared state, found "Died")"},
        {R"([{"op": "replace", "path": "/states/1/transitions/1/to", "value": 3}])",
         R"(/states/1/transitions/1/to: expected a declared state, found 3)"},
        {R"([{"op": "replace", "path": "/states/2/speed", "value": "fast"}])",
         R"(/states/2/speed: expected a number from 0 to 100, found "fast")"},
        {R"([{"op": "replace", "path": "/clips/hurt/frames/0/duration", "value": 0}])",
         R"(/clips/hurt/frames/0/duration: expected a duration in seconds from 0.001 to 3600, found 0)"},
        {R"([{"op": "replace", "path": "/parameters/4/type", "value": "integer"}])",
         R"(/parameters/4/type: expected "bool", "int", "float" or "trigger", found "integer")"},
        {R"([{"op": "replace", "path": "/parameters/5/default", "value": 1}])",
         R"(/parameters/5/default: expected true or false, found 1)"},
        {R"([{"op": "replace", "path": "/states/3/name", "value": "Walk"}])",
         R"(/states/3/name: expected a state name not used before, found "Walk")"},
        {R"([{"op": "remove", "path": "/default"}])", R"(/default: expected a declared state, found nothing)"},
        {R"([{"op": "remove", "path": "/states/2/transitions/0/exitTime"}])",
         R"(/states/2/transitions/0: expected exitTime, conditions or both (a transition with neither would fire at once))"},
        {R"([{"op": "add", "path": "/states/0/transitions/0/conditions/0/equals", "value": true}])",
         R"(/states/0/transitions/0/conditions/0/equals: expected only the key parameter in a condition on trigger "Attack")"},
        {R"([{"op": "add", "path": "/states/0/transitions/0/conditions/0", "value": {"parameter": "Random"}}])",
         R"(/states/0/transitions/0/conditions/0: expected greater, less, equals or notEquals in a condition on int "Random")"},
        {R"([{"op": "add", "path": "/states/2/transitions/0/canTransitionToSelf", "value": true}])",
         R"(/states/2/transitions/0/canTransitionToSelf: expected one of the keys to, exitTime, conditions in a transition)"},
        {R"([{"op": "replace", "path": "/clips/dead/events/1/time", "value": 0.5}])",
         R"(/clips/dead/events/1/time: expected a time from 0 to 0.25 (the clip's length), found 0.5)"},
        {R"([{"op": "add", "path": "/clips/dead/events/0/float", "value": 0.5}])",
         R"(/clips/dead/events/0/float: expected at most one argument (int, float or string) per event, found 0.5)"},
    };
    const json base = json::parse(kUnitController);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        // patch returns a changed copy and leaves the base alone, so a case does not see the
        // damage done by the one before.
        const json broken = base.patch(json::parse(c.patch));
        try {
            parseAnimatorController(broken, kFile);
            // ADD_FAILURE records the failure and goes on, so the remaining cases are still
            // checked; FAIL would leave the test here.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), std::string(kFile) + ": " + c.message);
        }
    }
}

} // namespace
} // namespace palisade
