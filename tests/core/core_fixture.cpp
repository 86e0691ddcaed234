/*
 * Runs the core tests' games and records what they ask of the store. A TestGame builds a content
 * library from the shared type registry, then a headless game on that library and the caller's
 * store. RecordingStore logs each read, write and flush before passing it to a MemoryStore, so the
 * log keeps call order while values behave as usual.
 */
#include "core/core_fixture.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/game_types.h"
#include "platform/objects/instance_slot.h"

namespace palisade::core_test {

namespace fs = std::filesystem;

std::int32_t RecordingStore::getInt(std::string_view key, std::int32_t fallback) {
    m_calls.push_back("get " + std::string(key));
    return m_memory.getInt(key, fallback);
}

void RecordingStore::setInt(std::string_view key, std::int32_t value) {
    m_calls.push_back("set " + std::string(key));
    m_memory.setInt(key, value);
}

bool RecordingStore::flush() {
    m_calls.emplace_back("flush");
    return m_memory.flush();
}

void FirstInSceneProbe::awake() { registerFirstInScene(instance, *this); }

void ClearedOnDisableProbe::awake() { registerFirstInScene(instance, *this); }
void ClearedOnDisableProbe::onDisable() { clearOnDisable(instance); }

// Built on the first call and shared by every later TestGame. The probes are added after the
// game's own types so that written scenes can name them as components.
const TypeRegistry& coreTestTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerGameTypes(t);
        t.add<FirstInSceneProbe>("FirstInSceneProbe");
        t.add<ClearedOnDisableProbe>("ClearedOnDisableProbe");
        return t;
    }();
    return types;
}

// The game holds on to the library, so m_content is made first and, being declared first,
// destroyed last.
TestGame::TestGame(KeyValueStore& store, std::uint64_t seed)
    : m_content(std::make_unique<ContentLibrary>(coreTestTypes(), PALISADE_TEST_CONTENT_DIR)),
      m_game(std::make_unique<HeadlessGame>(*m_content, store, seed)) {}

TestGame::TestGame(const ContentDir& content, KeyValueStore& store, std::uint64_t seed)
    : m_content(std::make_unique<ContentLibrary>(coreTestTypes(), content.root())),
      m_game(std::make_unique<HeadlessGame>(*m_content, store, seed)) {}

std::vector<GameObject*> objectsNamed(const World& world, std::string_view name) {
    std::vector<GameObject*> found;
    for (GameObject* o : world.objects())
        if (o->name() == name) found.push_back(o);
    return found;
}

} // namespace palisade::core_test
