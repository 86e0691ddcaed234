#pragma once

// Helpers for the run-wide services' tests: a store that logs every call, a content folder
// written on the spot, two test classes that follow the first-in-the-scene slot rules, and a
// headless game on either the real content or a written one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/objects/component.h"
#include "platform/objects/type_registry.h"
#include "platform/store/memory_store.h"
#include "temp_content_dir.h"

namespace palisade::core_test {

// A store in memory that writes down every call in order: "get <key>", "set <key>", "flush".
class RecordingStore final : public KeyValueStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) override;
    void setInt(std::string_view key, std::int32_t value) override;
    bool flush() override;
    bool lastFlushFailed() const override { return m_memory.lastFlushFailed(); }

    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The values, for setting a store up and reading what was saved.
    MemoryStore& memory() { return m_memory; }

private:
    MemoryStore m_memory;
    std::vector<std::string> m_calls;
};

// Takes the class-wide slot by the first-in-the-scene rule and never gives it up.
class FirstInSceneProbe final : public Component {
public:
    static inline Ref<FirstInSceneProbe> instance;
    void awake() override;
    static void describe(ClassBuilder<FirstInSceneProbe>&) {}
};

// Takes the slot by the first-in-the-scene rule and empties it whenever any of its kind is
// disabled or destroyed.
class ClearedOnDisableProbe final : public Component {
public:
    static inline Ref<ClearedOnDisableProbe> instance;
    void awake() override;
    void onDisable() override;
    static void describe(ClassBuilder<ClearedOnDisableProbe>&) {}
};

// The game's component classes plus the two probes.
const TypeRegistry& coreTestTypes();

// A fresh folder named content/ under a temporary directory, removed again at the end. It
// starts with one layer and an empty build list; tests write scenes and the build list.
class ContentDir : public test::TempContentDir {
public:
    ContentDir() { write("layers.json", R"({"layers": ["Default"]})"); }
};

// A headless game with its content loaded and its store, ready to boot.
class TestGame {
public:
    // On the real content of the game.
    TestGame(KeyValueStore& store, std::uint64_t seed = 1);
    // On a written content folder.
    TestGame(const ContentDir& content, KeyValueStore& store, std::uint64_t seed = 1);

    HeadlessGame& game() { return *m_game; }
    World& world() { return m_game->world(); }
    Engine& engine() { return m_game->engine(); }

private:
    std::unique_ptr<ContentLibrary> m_content;
    std::unique_ptr<HeadlessGame> m_game;
};

// Every live object of that name, active or not, in creation order.
std::vector<GameObject*> objectsNamed(const World& world, std::string_view name);
// How many objects not yet destroyed carry a T, active or not.
template <class T> std::size_t countOf(const World& world) {
    std::size_t n = 0;
    for (GameObject* o : world.objects())
        if (o->getComponent<T>()) ++n;
    return n;
}

} // namespace palisade::core_test
