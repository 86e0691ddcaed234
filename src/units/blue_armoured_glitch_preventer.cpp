#include "units/blue_armoured_glitch_preventer.h"

#include "platform/objects/class_builder.h"

namespace palisade {

// Exposes just what ArmouredUnit describes, so the inherited shootBullet is registered here too.
void BlueArmouredGlitchPreventer::describe(ClassBuilder<BlueArmouredGlitchPreventer>& c) { c.inherit<ArmouredUnit>(); }

} // namespace palisade
