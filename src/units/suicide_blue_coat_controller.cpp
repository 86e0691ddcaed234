/*
 * Supplies the six tags that SuicideBomber compares with whatever touches it.
 */
#include "units/suicide_blue_coat_controller.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"

namespace palisade {

// The base stores the addresses of these strings, so they must outlive the bomber.
suicideBlueCoatController::suicideBlueCoatController()
    : SuicideBomber(Triggers{&TagManager::PLAYER_TAG, &TagManager::PLAYER_HEALTH_TAG, &TagManager::FENCE_TAG,
                             &TagManager::RedEx, &TagManager::BULLET_TAG, &TagManager::ROCKET_MISSILE_TAG}) {}

void suicideBlueCoatController::describe(ClassBuilder<suicideBlueCoatController>& c) { c.inherit<SuicideBomber>(); }

} // namespace palisade
