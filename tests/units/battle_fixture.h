/*
 * Test classes derive from Battle, which builds a game on the shared content with a store in
 * memory and boots it in SetUp. The helpers then create objects in that game's world, and time
 * moves only when a test calls frames(), seconds() or the game itself. Objects with components are
 * put together while switched off, so that they start complete. level() builds the whole
 * surroundings of a GameplayController this way and runs one frame.
 */
#pragma once

// A headless game on the real content, booted into the main menu so the progress store and
// the sound hub exist, with helpers to put battle pieces together in code and to read what
// happened. Shared by the level, unit and shot tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/graphics/particle_effect.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/type_registry.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/store/memory_store.h"
#include "platform/time/game_time.h"
#include "shipped_content.h"

namespace palisade::battle_test {

inline const ContentLibrary& gameContent() { return test::shippedContent(); }

// Rounds to the nearest frame. With a step of 1/60 s, half a second is 30 frames even if the
// division gives 29.999, which a plain cast would cut to 29.
inline int framesFor(double seconds) { return static_cast<int>(std::lround(seconds / GameTime::kFixedStep)); }

class Battle : public ::testing::Test {
protected:
    // The seed is fixed unless a subclass passes another, so a test plays out the same random
    // numbers in each run.
    explicit Battle(std::uint64_t seed = 1) : game(gameContent(), store, seed) {}

    void SetUp() override { game.boot(0); }

    World& world() { return game.world(); }
    GameTime& time() { return game.engine().time(); }
    // Works only after the boot, which is what brings the GameManager into being.
    GameManager& progress() { return *GameManager::instance.get(); }
    void frames(int n) { game.runFrames(static_cast<std::uint64_t>(n)); }
    void seconds(double s) { frames(framesFor(s)); }

    // An object with one component, set up by `setup` before any of its hooks run.
    template <class T, class F> T& make(const std::string& name, F&& setup, GameObject* parent = nullptr) {
        GameObject& o = world().createObject(name, parent);
        o.setActive(false);
        T& c = o.addComponent<T>();
        setup(c, o);
        o.setActive(true);
        return c;
    }
    GameObject& plain(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = world().createObject(name, parent);
        o.setActive(active);
        return o;
    }
    // A trigger volume: a box of `size` on `layer`, moving (with a body) when `moves`.
    GameObject& volume(const std::string& name, const std::string& tag, const std::string& layer, Vec3 at,
                       Vec2 size = {0.5f, 0.5f}, bool moves = false) {
        GameObject& o = world().createObject(name);
        o.setActive(false);
        o.setTag(tag);
        // Layers are given by name here and turned into the index the object needs, so tests don't
        // depend on the order of the layers.
        o.setLayer(gameContent().layers().indexOf(layer));
        o.setPosition(at);
        if (moves) o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>().setSize(size);
        o.setActive(true);
        return o;
    }
    // Copies come from the shipped templates and carry the game's real tuning until a test changes
    // it.
    GameObject& copyOf(std::string_view templateName, Vec3 at) {
        const ObjectTemplate* t = gameContent().templateNamed(templateName);
        EXPECT_NE(t, nullptr) << templateName;
        return world().instantiate(*t, at);
    }

    // The level controller with its HUD labels, life bars, panels and pool objects, after
    // its start-up. `setup` sets its tuning.
    template <class F> GameplayController& level(F&& setup) {
        // The names matter, because objects are looked up by them. The end panels, the pause panel
        // and the two notices start hidden; the labels, bars and locks start shown.
        GameObject& canvas = plain("Canvas");
        for (const char* label : {"EnemyAp", "Ap", "Kills", "Casualties", "CoinsEarned"})
            plain(label, &canvas).addComponent<Text>();
        for (const char* bar : {"Life Full", "Enemy Life Full"}) plain(bar, &canvas).addComponent<Image>();
        GameObject& gameOver = plain("GameOverPanel", &canvas, false);
        plain("AdButton", &gameOver);
        GameObject& victory = plain("VictoryPanel", &canvas, false);
        plain("DKills", &victory).addComponent<Text>();
        plain("DCasualties", &victory).addComponent<Text>();
        plain("AdButton", &victory);
        GameObject& pause = plain("PausePanel", &canvas, false);
        GameObject& notLoaded = plain("AdNotLoadedPanel", &canvas, false);
        GameObject& reloading = plain("ReloadingText", &canvas, false);
        GameObject* locks[4];
        const char* lockNames[4] = {"ArmouredLock", "CannoneerLock", "BoomerLock", "GatlingLock"};
        for (int i = 0; i < 4; ++i) locks[i] = &plain(lockNames[i], &canvas);
        // Bare objects without pool components: they fill the controller's references but sell and
        // send out no troops. A test that needs a working pool adds its own.
        GameObject& allies = plain("SmartPool");
        GameObject& enemies = plain("EnemySmartpool");
        GameplayController& c = make<GameplayController>("Level", [&](GameplayController& g, GameObject&) {
            g.gameOverPanel = &gameOver;
            g.VictoryPanel = &victory;
            g.pausePanel = &pause;
            g.AdNotLoadedPanel = &notLoaded;
            g.ReloadingText = &reloading;
            // Both end panels have a child of this name, so it is taken from the defeat panel and
            // not by a search of the world.
            g.AdButton = gameOver.findChild("AdButton");
            g.ArmouredLock = locks[0];
            g.CannoneerLock = locks[1];
            g.BoomerLock = locks[2];
            g.GatlingLock = locks[3];
            g.smartpool = &allies;
            g.enemySmartpool = &enemies;
            // Comes after the references are filled and before the object is switched on, so a
            // test can replace any of them and its tuning is there when the controller starts.
            setup(g);
        });
        frames(1);
        return c;
    }
    GameplayController& level() {
        return level([](GameplayController&) {});
    }

    // Must stay declared before the game, which is built with it: members are destroyed in reverse
    // order, so the store outlives the game.
    MemoryStore store;
    HeadlessGame game;

    std::string textOf(std::string_view name) {
        GameObject* o = world().find(name);
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : std::string("<none>");
    }
    int plays(std::string_view clip) {
        const auto& all = game.audio().plays();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.clip == clip; }));
    }
};

} // namespace palisade::battle_test
