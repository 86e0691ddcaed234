#include "units/suicide_blue_coat_controller.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "units/zombie_controller.h"

namespace palisade {

// The base stores the addresses of these strings, so they must outlive the bomber.
suicideBlueCoatController::suicideBlueCoatController()
    : SuicideBomber(Triggers{&TagManager::PLAYER_TAG, &TagManager::PLAYER_HEALTH_TAG, &TagManager::FENCE_TAG,
                             &TagManager::RedEx, &TagManager::BULLET_TAG, &TagManager::ROCKET_MISSILE_TAG}) {}

void suicideBlueCoatController::describe(ClassBuilder<suicideBlueCoatController>& c) { c.inherit<SuicideBomber>(); }

// The soldier who carried the keg dies with it; its death is counted at once, not 2 s later,
// since there is nothing left to fall.
void suicideBlueCoatController::leaveTheField(bool broughtDown) {
    ZombieController* soldier = broughtDown ? gameObject().getComponent<ZombieController>() : nullptr;
    if (soldier) soldier->leaveTheField();
    else SuicideBomber::leaveTheField(broughtDown);
}

} // namespace palisade
