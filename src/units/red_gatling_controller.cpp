/*
 * Registers the red Gatling crew with nothing beyond what RangedUnit already describes.
 */
#include "units/red_gatling_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void RedGatlingController::describe(ClassBuilder<RedGatlingController>& c) { c.inherit<RangedUnit>(); }

} // namespace palisade
