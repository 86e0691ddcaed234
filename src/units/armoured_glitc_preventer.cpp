/*
 * Takes over the description of ArmouredUnit, shootBullet operation included, and adds nothing.
 */
#include "units/armoured_glitc_preventer.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void ArmouredGlitcPreventer::describe(ClassBuilder<ArmouredGlitcPreventer>& c) { c.inherit<ArmouredUnit>(); }

} // namespace palisade
