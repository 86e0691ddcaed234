/*
 * Supplies the six tags that SuicideBomber compares with whatever touches it.
 */
#include "units/red_coat_suicide_controller.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"

namespace palisade {

// The base keeps pointers, not copies, so these strings must outlive the bomber.
RedCoatSuicideController::RedCoatSuicideController()
    : SuicideBomber(Triggers{&TagManager::ENEMY_TAG, &TagManager::ZOMBIE_HEALTH_TAG, &TagManager::ENEMY_FENCE,
                             &TagManager::BlueEx, &TagManager::BULLET_TAG, &TagManager::ROCKET_MISSILE_TAG}) {}

void RedCoatSuicideController::describe(ClassBuilder<RedCoatSuicideController>& c) { c.inherit<SuicideBomber>(); }

} // namespace palisade
