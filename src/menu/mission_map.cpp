// The map's half of the main menu: a flag on every won mission and the lock gone from the
// mission after it.

#include "core/game_manager.h"
#include "menu/main_menu_controller.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

} // namespace

// Each mission is tested on its own counter only: a store with mission 5 won but not 4
// opens mission 6 while 5 stays locked.
void MainMenuController::showMissionMap(GameManager& progress) {
    for (int n = 1; n <= kMissions; ++n) {
        if (progress.completedMission(n) < 1) continue;
        const auto i = static_cast<std::size_t>(n);
        setActive(Flag[i], true);
        if (n < kMissions) setActive(Lock[i + 1], false);
    }
    if (warModeOpen(progress)) setActive(WarModeLock, false);
}

} // namespace palisade
