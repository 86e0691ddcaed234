/*
 * Passes the state's index to the unit's controller when the state is entered.
 */
#include "units/sm_zombie_dead.h"

#include "platform/animation/animator.h"
#include "platform/objects/class_builder.h"
#include "units/zombie_controller.h"

namespace palisade {

void SMZombieDead::describe(ClassBuilder<SMZombieDead>& c) {
    c.inherit<StateBehaviour>();
    c.field("index", &SMZombieDead::index);
}

void SMZombieDead::onStateEnter(Animator& animator, std::size_t, int) {
    // An object with no ZombieController, such as one run by TeamController, shows nothing from
    // here.
    if (ZombieController* unit = animator.gameObject().getComponent<ZombieController>())
        unit->ActivateDeadEffect(index);
}

} // namespace palisade
