// The war-mode entry of the main menu. Mission 8 opens war mode; the same test hides the
// entry's lock at start-up (mission_map.cpp) and picks the panel here, each reading the
// store when it runs.

#include "core/game_manager.h"
#include "menu/main_menu_controller.h"
#include "platform/objects/game_object.h"

namespace palisade {

bool MainMenuController::warModeOpen(const GameManager& progress) { return progress.completedMission8 >= 1; }

void MainMenuController::OpenWarModePanel() {
    const GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    const ObjectRef& panel = warModeOpen(*progress) ? WarModePanel : LockedWarModePanel;
    if (GameObject* o = panel.get()) o->setActive(true);
}

} // namespace palisade
