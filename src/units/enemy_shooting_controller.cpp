/*
 * Registers this unit through RangedUnit's description alone, adding no field or operation.
 */
#include "units/enemy_shooting_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void EnemyShootingController::describe(ClassBuilder<EnemyShootingController>& c) { c.inherit<RangedUnit>(); }

} // namespace palisade
