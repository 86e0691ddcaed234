// The map's half of the main menu: a flag and the stars earned on every won mission, and the
// lock gone from the mission after it.

#include "core/game_manager.h"
#include "menu/main_menu_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

// The row of stars drawn under a won mission, beside its flag: lit up to the stars earned.
void showStars(const ObjectRef& flag, int earned) {
    GameObject* mission = flag.get() ? flag->parent() : nullptr;
    GameObject* stars = mission ? mission->findChild("Stars") : nullptr;
    if (!stars) return;
    stars->setActive(true);
    int i = 0;
    for (GameObject* star : stars->children()) {
        if (Image* picture = star->getComponent<Image>())
            picture->color = i < earned ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.2f, 0.16f, 0.12f, 0.5f};
        ++i;
    }
}

} // namespace

// Each mission is tested on its own counter only: a store with mission 5 won but not 4
// opens mission 6 while 5 stays locked.
void MainMenuController::showMissionMap(GameManager& progress) {
    for (int n = 1; n <= kMissions; ++n) {
        if (progress.completedMission(n) < 1) continue;
        const auto i = static_cast<std::size_t>(n);
        setActive(Flag[i], true);
        showStars(Flag[i], progress.missionStars(n));
        if (n < kMissions) setActive(Lock[i + 1], false);
    }
    if (warModeOpen(progress)) setActive(WarModeLock, false);
}

} // namespace palisade
