#include "core/core_fixture.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/game_types.h"
#include "core/singleton.h"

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

ContentDir::ContentDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : "content";
    for (char& c : name) c = c == '/' ? '-' : c;
    m_base = fs::temp_directory_path() / ("palisade-core-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(m_base);
    m_root = m_base / "content";
    fs::create_directories(m_root);
    write("layers.json", R"({"layers": ["Default"]})");
}

ContentDir::~ContentDir() {
    std::error_code ec;
    fs::remove_all(m_base, ec);
}

void ContentDir::write(const std::string& relative, const std::string& text) const {
    const fs::path file = m_root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ContentDir::writeBuildList(const std::vector<std::string>& scenes) const {
    std::string list;
    for (const std::string& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    write("build.json", "{\"scenes\": [" + list + "]}");
}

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
