#pragma once

// The shipped game headless, booted into the main menu on a store the test gives: press its
// buttons, call its operations by name, read what it shows and what it plays.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game/headless_game.h"
#include "menu/main_menu_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/component_type.h"
#include "platform/objects/world.h"
#include "shipped_content.h"

namespace palisade::test {

class MenuGame {
public:
    // Boots the menu with `store` as the progress store, then runs `frames` frames: the first
    // by default, as a player first sees it; 0 leaves the test to set up what the first frame reads.
    explicit MenuGame(KeyValueStore& store, int frames = 1, std::uint64_t seed = 1)
        : m_game(std::make_unique<HeadlessGame>(shippedContent(), store, seed)) {
        m_game->boot(0);
        if (frames > 0) m_game->runFrames(frames);
    }

    HeadlessGame& game() { return *m_game; }
    World& world() { return m_game->world(); }
    RecordingAudio& audio() { return m_game->audio(); }
    MainMenuController& menu() const {
        MainMenuController* m = m_game->world().findObjectOfType<MainMenuController>();
        if (!m) throw std::runtime_error("no main menu in the scene");
        return *m;
    }
    GameManager& progress() const { return *GameManager::instance.get(); }

    // Calls the controller's operation of that name, as its button would.
    void call(const std::string& operation) {
        MainMenuController& m = menu();
        const OperationInfo* op = m.type()->operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->call(m, OpArg{});
    }
    // Clicks the active button object of that name; false if there is none to click.
    bool click(const std::string& name) {
        GameObject* o = world().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        if (!b) return false;
        b->click();
        return true;
    }
    // Whether the object of that name is switched on (its own flag: it shows once its panel
    // opens); false when it does not exist.
    bool shown(const std::string& name) const {
        for (GameObject* o : m_game->world().objects())
            if (o->name() == name && !o->isPendingDestroy()) return o->activeSelf();
        return false;
    }
    // The text of the active Text object of that name.
    std::string textOf(const std::string& name) const {
        GameObject* o = m_game->world().find(name);
        const Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    int activeScene() { return m_game->engine().scenes().active().buildIndex; }
    // The one-shots played so far on the source of that name.
    std::vector<RecordingAudio::OneShot> playsOn(const std::string& source) const {
        std::vector<RecordingAudio::OneShot> out;
        for (const auto& p : m_game->audio().plays())
            if (p.source == source) out.push_back(p);
        return out;
    }

private:
    std::unique_ptr<HeadlessGame> m_game;
};

} // namespace palisade::test
