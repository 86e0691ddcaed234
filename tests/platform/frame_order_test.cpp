#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include "platform/animation/animator.h"

namespace palisade::test {
namespace {

using ::testing::ElementsAre;

// Input that only says when the engine latched it.
class LoggingInput final : public InputSource {
public:
    // The one call that leaves a trace; the queries below answer as if nothing were pressed and
    // log nothing.
    void beginFrame() override { hookLog().push_back("input.beginFrame"); }
    bool keyDown(int) const override { return false; }
    bool pointerHeld(int) const override { return false; }
    Vec2 pointerPosition() const override { return {}; }
    bool virtualButtonDown(std::string_view) const override { return false; }
    bool virtualButtonUp(std::string_view) const override { return false; }
    bool virtualButtonHeld(std::string_view) const override { return false; }
};

// The coroutine holds only a reference to the probe, so the component must still be alive when the
// wait ends.
Sequence resumeOnce(Probe& probe) {
    co_await wait(0.01f);
    probe.note("sequence resumed");
}

class FrameOrderTest : public EngineTest {
protected:
    // A template "Drummer" that has a body and a box, a Probe labelled "a" and an animator whose
    // one clip calls Add(1) as it starts, with a state behaviour that logs its entry.
    void writeDrummer() {
        content.write("sprites/drill.json", R"({"drill_0": {"rows": ["r"], "palette": "p"}})");
        content.write("animations/drill.json", R"({
            "parameters": [],
            "clips": {"drill": {"frames": [{"sprite": "drill_0", "duration": 1}],
                                "events": [{"time": 0, "function": "Add", "int": 1}]}},
            "states": [{"name": "Drill", "clip": "drill", "behaviours": [{"type": "EntryProbe"}]}],
            "default": "Drill"})");
        content.write("templates/drummer.json", R"({"name": "Drummer", "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
            {"type": "Probe", "fields": {"label": "a"}}, {"type": "Animator", "fields": {"controller": "drill"}}]})");
    }
};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheWrittenOrder) {
    LoggingInput logging;
    inputSource = &logging;
    content.write("build.json", R"({"scenes": ["empty.json", "next.json"]})");
    content.write("scenes/next.json", R"({"name": "next", "objects": [
        {"name": "Arrival", "components": [{"type": "Probe", "fields": {"label": "next"}}]}]})");
    writeDrummer();

    // A touches B from the start, runs a timer, a sequence and an animator, and in its update
    // asks for D's end and for the next scene.
    GameObject& a = world().instantiate(*library().templateNamed("Drummer"), {});
    make("B").addComponent<BoxCollider2D>();
    addProbe(make("D"), "d");
    Probe& probe = *a.getComponent<Probe>();
    probe.react = [this](Probe&, const std::string& what) {
        if (what != "update") return;
        world().destroy(*world().find("D"));
        world().scenes().load(1);
    };
    probe.invoke("Ping", 0.0f);
    probe.startSequence(resumeOnce(probe));
    world().scenes().addLoadedListener(
        [](const SceneInfo& scene, LoadSceneMode) { hookLog().push_back("scene.loaded " + scene.name); });
    hookLog().clear();

    runFrames(1);
    EXPECT_THAT(hookLog(), ElementsAre("input.beginFrame", // input
                                       "a.Ping", // timers
                                       "a.enter B", // contacts, after the step
                                       "a.start", "d.start", // start-ups
                                       "a.update", "d.update", // updates
                                       "a.sequence resumed", // sequences
                                       "Drummer.entered Drill", "a.Add(1)", // animation
                                       "a.lateUpdate", "d.lateUpdate", // late updates
                                       "d.onDisable", "d.onDestroy", // destruction
                                       "a.onDisable", "a.onDestroy", // scene change
                                       "next.awake", "next.onEnable", "scene.loaded next"));
}

// While time stands still a frame runs input and what presents the game, and nothing that
// plays it: no timer, contact, start-up, update, sequence or animation of a playing class.
// Held start-ups come first when time runs again, and the frame after that is a whole one.
TEST_F(FrameOrderTest, AFrozenFrameRunsOnlyInputAndWhatPresentsTheGame) {
    LoggingInput logging;
    inputSource = &logging;
    writeDrummer();
    engine().time().setTimeScale(0.0f);
    GameObject& a = world().instantiate(*library().templateNamed("Drummer"), {});
    make("B").addComponent<BoxCollider2D>();
    Probe& probe = *a.getComponent<Probe>();
    probe.invoke("Ping", 0.0f);
    probe.startSequence(resumeOnce(probe));
    GameObject& panel = make("Panel");
    panel.setActive(false);
    panel.addComponent<PanelProbe>().label = "panel";
    panel.setActive(true);
    hookLog().clear();

    runFrames(3);
    EXPECT_THAT(hookLog(), ElementsAre("input.beginFrame", "panel.start", "panel.update", "panel.lateUpdate",
                                       "input.beginFrame", "panel.update", "panel.lateUpdate", //
                                       "input.beginFrame", "panel.update", "panel.lateUpdate"));

    engine().time().setTimeScale(1.0f);
    hookLog().clear();
    runFrames(1);
    EXPECT_THAT(hookLog(), ElementsAre("input.beginFrame", "a.Ping", "a.enter B", "a.start", "a.update", "panel.update",
                                       "a.sequence resumed", "Drummer.entered Drill", "a.Add(1)", "a.lateUpdate",
                                       "panel.lateUpdate"));
}

} // namespace
} // namespace palisade::test
