/*
 * Describes the melee weapon purely through what it inherits from WeaponController.
 */
#include "player/melee_weapon_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void MeleeWeaponController::describe(ClassBuilder<MeleeWeaponController>& c) { c.inherit<WeaponController>(); }

} // namespace palisade
