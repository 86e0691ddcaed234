/*
 * Finds the TeamController on the unit's own object, so RangedUnit can halt it for a shot.
 */
#include "units/red_sniper_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void RedSniperController::describe(ClassBuilder<RedSniperController>& c) { c.inherit<RangedUnit>(); }

void RedSniperController::takeFootController() {
    team = Ref<TeamController>(gameObject().getComponent<TeamController>());
}

} // namespace palisade
