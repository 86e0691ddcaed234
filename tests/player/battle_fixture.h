#pragma once

// A small battle for tests: the game's own component classes on a content folder written on
// the spot (the game's real layers, one empty scene), headless backends, an in-memory store,
// and the standing cast of a battle (progress store, sound hub, level controller) made in
// code. Shared by the player, units, pools and app suites, so it is all inline.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "headless_backends.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/objects/type_registry.h"
#include "platform/sound/audio_source.h"
#include "shipped_content.h"
#include "temp_content_dir.h"

namespace palisade::player_test {

using test::gameTypes;

// A content folder with the game's own layers and one empty scene.
class BattleContent : public test::TempContentDir {
public:
    BattleContent() {
        std::filesystem::copy_file(std::filesystem::path(PALISADE_TEST_CONTENT_DIR) / "layers.json",
                                   root() / "layers.json");
        write("build.json", R"({"scenes": ["empty.json"]})");
        write("scenes/empty.json", R"({"name": "empty", "objects": []})");
    }
};

class BattleTest : public ::testing::Test, public test::HeadlessBackends<> {
protected:
    // Write any content first: the first call loads it.
    const ContentLibrary& library() {
        if (!m_library) m_library = std::make_unique<ContentLibrary>(gameTypes(), content.root());
        return *m_library;
    }
    Engine& engine() {
        if (!m_engine) m_engine = std::make_unique<Engine>(library(), backends(), 7);
        return *m_engine;
    }
    World& world() { return engine().world(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine().runFrame();
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / GameTime::kFixedStep + 0.5)); }
    double now() { return engine().time().now(); }

    GameObject& make(std::string name, GameObject* parent = nullptr) {
        return world().createObject(std::move(name), parent);
    }
    template <class T> T& add(GameObject& object) { return object.addComponent<T>(); }
    const ObjectTemplate& templateNamed(const std::string& name) {
        const ObjectTemplate* t = library().templateNamed(name);
        if (!t) throw std::runtime_error("no template " + name);
        return *t;
    }

    GameManager& progress() {
        if (!GameManager::instance) add<GameManager>(make("GameManager"));
        return *GameManager::instance.get();
    }
    // The hub with the two sources the player's side plays on.
    AudioManager& hub() {
        if (!AudioManager::instance) {
            GameObject& o = make("AudioManager");
            AudioManager& a = add<AudioManager>(o);
            a.SpawnbuttonClick = Ref<AudioSource>(&add<AudioSource>(make("SpawnButtonSource", &o)));
            a.SpawnbuttonClip = SoundClip{"click_2"};
            a.playerAttackAudioSource = Ref<AudioSource>(&add<AudioSource>(make("PlayerAttackSource", &o)));
            a.gunSounds = {SoundClip{"musket_shot"}, SoundClip{"long_rifle_shot"}, SoundClip{"cannon_shot"}};
        }
        return *AudioManager::instance.get();
    }
    GameplayController& level() {
        if (!GameplayController::instance) add<GameplayController>(make("GameplayController"));
        return *GameplayController::instance.get();
    }
    // Progress store, sound hub and level controller, started.
    void standingCast() {
        progress();
        hub();
        level();
        runFrames(1);
    }
    // How often `clip` was played on the source of that name.
    int plays(const std::string& source, const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio.plays()) n += p.source == source && p.clip == clip;
        return n;
    }

    BattleContent content;

private:
    std::unique_ptr<ContentLibrary> m_library;
    std::unique_ptr<Engine> m_engine;
};

} // namespace palisade::player_test
