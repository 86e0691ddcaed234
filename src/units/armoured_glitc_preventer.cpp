/*
 * Ties the shared halt-and-walk routine to the TeamController on the same object, looked up once
 * when the base class starts.
 */
#include "units/armoured_glitc_preventer.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void ArmouredGlitcPreventer::describe(ClassBuilder<ArmouredGlitcPreventer>& c) { c.inherit<ArmouredUnit>(); }

void ArmouredGlitcPreventer::takeFootController() {
    team = Ref<TeamController>(gameObject().getComponent<TeamController>());
}

} // namespace palisade
