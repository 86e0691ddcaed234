#pragma once

// A small engine for tests: a content folder written on the spot, a type registry with the
// engine's classes and a few test components, headless backends and an in-memory store.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_backends.h"
#include "platform/animation/state_behaviour.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "temp_content_dir.h"

namespace palisade::test {

// What the test components did, in order, as "<label>.<what>".
std::vector<std::string>& hookLog();
// The entries of `label`, without the label: {"awake", "onEnable", ...}.
std::vector<std::string> entriesOf(const std::string& label);

// Writes down every hook and named operation call; `react` lets a test act at any of them.
class Probe : public Component {
public:
    std::string label = "probe";
    int total = 0;
    std::function<void(Probe&, const std::string& what)> react;

    void note(const std::string& what);

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onTriggerEnter(Collider& other) override { note("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { note("exit " + other.gameObject().name()); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { note("Ping"); }
    void Add(int amount);

    static void describe(ClassBuilder<Probe>& c);
};

// A probe on something that presents the game (a HUD, a panel): it runs while time stands still.
class PanelProbe : public Probe {
public:
    static void describe(ClassBuilder<PanelProbe>& c);
};

// Set-up fields of every kind content can write.
class Holder : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string text;
    Vec3 where;
    std::vector<int> list;
    ObjectRef target;
    Ref<Probe> probe;
    const ObjectTemplate* prefab = nullptr;
    LayerMask mask;

    static void describe(ClassBuilder<Holder>& c);
};

// References it cannot work without: `at` must be given, and `marks` may hold no null.
class Pointer : public Component {
public:
    ObjectRef at;
    std::vector<ObjectRef> marks;

    static void describe(ClassBuilder<Pointer>& c);
};

// A state-entry behaviour that writes "<object>.entered <state>"; `serial` tells copies apart.
class EntryProbe : public StateBehaviour {
public:
    std::string note;
    int serial;
    int entries = 0;

    EntryProbe();
    void onStateEnter(Animator& animator, std::size_t state, int layer) override;
    static void describe(ClassBuilder<EntryProbe>& c);
};

// The engine's component classes plus the test ones above.
const TypeRegistry& testTypes();

// A fresh folder named content/ under a temporary directory, removed again at the end.
// It starts out as a valid minimal game: layers Default, Red and Blue (Red never touches
// Red) and a build list of one empty scene named "empty".
class ContentDir : public TempContentDir {
public:
    ContentDir();
};

// An engine on a ContentDir. Write content first; the first call of engine() loads it.
class EngineTest : public ::testing::Test, public HeadlessBackends<> {
protected:
    EngineTest();

    Engine& engine();
    World& world() { return engine().world(); }
    const ContentLibrary& library();
    void runFrames(int frames);
    std::uint64_t frame() { return engine().time().frameCount(); }

    GameObject& make(std::string name, GameObject* parent = nullptr) {
        return world().createObject(std::move(name), parent);
    }
    // A probe set up before it joins, so its own awake is already written under `label`.
    Probe& addProbe(GameObject& object, std::string label, std::function<void(Probe&, const std::string&)> react = {});

    ContentDir content;
    // The input the engine reads; a test may point it elsewhere before the engine starts.
    InputSource* inputSource = &input;

private:
    std::unique_ptr<ContentLibrary> m_library;
    std::unique_ptr<Engine> m_engine;
};

} // namespace palisade::test
