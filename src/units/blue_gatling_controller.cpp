/*
 * Registers this unit through RangedUnit's description alone, adding no field or operation.
 */
#include "units/blue_gatling_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void BlueGatlingController::describe(ClassBuilder<BlueGatlingController>& c) { c.inherit<RangedUnit>(); }

} // namespace palisade
