/*
 * Implements the test components, their type registry and the fixture that runs an engine on a
 * temporary content folder. Components append what happens to them to one log shared by the whole
 * process, and tests read it back by label. The fixture clears that log when it is built, then
 * creates the library and the engine on first use, so content and input must be set up before that
 * call.
 */
#include "platform/engine_fixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/engine_components.h"

namespace palisade::test {

namespace fs = std::filesystem;

std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> entriesOf(const std::string& label) {
    // The dot is part of the prefix so that label "a" does not pick up "ab.awake". From "a.awake"
    // the caller gets "awake".
    const std::string prefix = label + ".";
    std::vector<std::string> out;
    for (const std::string& entry : hookLog())
        if (entry.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.substr(prefix.size()));
    return out;
}

void Probe::note(const std::string& what) {
    // The entry is written before react runs, so a reaction that logs more, or reads the log,
    // finds this one already in place.
    hookLog().push_back(label + "." + what);
    if (react) react(*this, what);
}

void Probe::Add(int amount) {
    // The total changes before the note, so react sees the new sum.
    total += amount;
    note("Add(" + std::to_string(amount) + ")");
}

void Probe::describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label);
    c.op("Ping", &Probe::Ping);
    c.op("Add", &Probe::Add);
}

void PanelProbe::describe(ClassBuilder<PanelProbe>& c) { c.inherit<Probe>().runsWhileFrozen(); }

void Holder::describe(ClassBuilder<Holder>& c) {
    c.field("count", &Holder::count);
    c.field("speed", &Holder::speed);
    c.field("flag", &Holder::flag);
    c.field("text", &Holder::text);
    c.field("where", &Holder::where);
    c.field("list", &Holder::list);
    // These may be left unset, unlike Pointer's fields below, which are registered without the
    // flag.
    c.field("target", &Holder::target, kMayBeEmpty);
    c.field("probe", &Holder::probe, kMayBeEmpty);
    c.field("prefab", &Holder::prefab, kMayBeEmpty);
    c.field("mask", &Holder::mask);
}

void Pointer::describe(ClassBuilder<Pointer>& c) {
    c.field("at", &Pointer::at);
    c.field("marks", &Pointer::marks);
}

namespace {
// Counts up for the life of the process and is not reset between tests, so compare serials with
// each other, not with fixed numbers.
int g_entryProbes = 0;
} // namespace

EntryProbe::EntryProbe() : serial(++g_entryProbes) {}

void EntryProbe::onStateEnter(Animator& animator, std::size_t, int) {
    ++entries;
    // Logged under the object's name, so entriesOf takes that name here and gives back "entered "
    // and the state.
    hookLog().push_back(gameObject().name() + ".entered " + std::string(animator.currentStateName()));
}

void EntryProbe::describe(ClassBuilder<EntryProbe>& c) {
    c.inherit<StateBehaviour>();
    c.field("note", &EntryProbe::note);
}

const TypeRegistry& testTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerEngineComponents(t);
        t.add<Probe>("Probe");
        t.add<PanelProbe>("PanelProbe");
        t.add<Holder>("Holder");
        t.add<Pointer>("Pointer");
        t.add<EntryProbe>("EntryProbe");
        for (const char* tag : {"Music", "Player", "Enemy", "Team", "Bullet"}) t.addTag(tag);
        return t;
    }();
    return types;
}

ContentDir::ContentDir() {
    write("layers.json", R"({"layers": ["Default", "Red", "Blue"], "ignore": [["Red", "Red"]]})");
    write("build.json", R"({"scenes": ["empty.json"]})");
    write("scenes/empty.json", R"({"name": "empty", "objects": []})");
}

EngineTest::EngineTest() { hookLog().clear(); }

const ContentLibrary& EngineTest::library() {
    // The folder is read on the first call only; files written later do not reach this library.
    if (!m_library) m_library = std::make_unique<ContentLibrary>(testTypes(), content.root());
    return *m_library;
}

Engine& EngineTest::engine() {
    // inputSource is dereferenced here, once, so pointing it elsewhere afterwards has no effect on
    // the engine.
    if (!m_engine) m_engine = std::make_unique<Engine>(library(), backends(*inputSource), 7);
    return *m_engine;
}

void EngineTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine().runFrame();
}

Probe& EngineTest::addProbe(GameObject& object, std::string label,
                            std::function<void(Probe&, const std::string&)> react) {
    auto probe = std::make_unique<Probe>();
    probe->label = std::move(label);
    probe->react = std::move(react);
    // Taken before the move below, which leaves probe null. The object owns the component from
    // then on, so the reference lasts only as long as the component does.
    Probe& ref = *probe;
    object.addComponent(std::move(probe));
    return ref;
}

} // namespace palisade::test
