#pragma once

// The shipped main menu in a headless game on a store the test fills: press its buttons,
// call its operations by name, and read what it shows.

#include <map>
#include <memory>
#include <string>

#include "app/headless_game.h"
#include "core/game_manager.h"
#include "menu/main_menu_controller.h"
#include "platform/store/memory_store.h"

namespace palisade::menu_test {

class MenuGame {
public:
    // Starts the game on the menu with `store` as the progress store and runs its first frame.
    explicit MenuGame(MemoryStore& store);

    HeadlessGame& game() { return *m_game; }
    World& world() { return m_game->world(); }
    MainMenuController& menu() const;
    GameManager& progress() const { return *GameManager::instance.get(); }

    // Calls the controller's operation of that name, as its button would.
    void call(const std::string& operation);
    // Clicks the active button object of that name; false if there is none to click.
    bool click(const std::string& name);
    // Whether the object of that name is switched on (its own flag: it shows once its panel opens);
    // false when it does not exist.
    bool shown(const std::string& name) const;
    // The text of the active Text object of that name.
    std::string textOf(const std::string& name) const;
    int activeScene();

private:
    std::unique_ptr<HeadlessGame> m_game;
};

// A store with the given keys set.
MemoryStore storeWith(const std::map<std::string, int>& keys);

} // namespace palisade::menu_test
