/*
 * Looks up the ZombieController on its own object, which footController then offers to the
 * ranged-unit base.
 */
#include "units/blue_gatling_controller.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void BlueGatlingController::describe(ClassBuilder<BlueGatlingController>& c) { c.inherit<RangedUnit>(); }

void BlueGatlingController::takeFootController() {
    team = Ref<ZombieController>(gameObject().getComponent<ZombieController>());
}

} // namespace palisade
