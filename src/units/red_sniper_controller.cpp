/*
 * Registers the red cannoneer, whose described fields and operations all come from RangedUnit.
 */
#include "units/red_sniper_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void RedSniperController::describe(ClassBuilder<RedSniperController>& c) { c.inherit<RangedUnit>(); }

} // namespace palisade
