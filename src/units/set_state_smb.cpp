/*
 * Draws a new variant number each time the state is entered.
 */
#include "units/set_state_smb.h"

#include "core/tag_manager.h"
#include "platform/animation/animator.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"

namespace palisade {

void SetStateSMB::describe(ClassBuilder<SetStateSMB>& c) {
    c.inherit<StateBehaviour>();
    c.field("numberAnimationRandom", &SetStateSMB::numberAnimationRandom);
}

void SetStateSMB::onStateEnter(Animator& animator, std::size_t, int) {
    // The upper bound is left out of the draw, hence the + 1: with 3 variants, range(1, 4) gives
    // 1, 2 or 3.
    animator.setInteger(TagManager::RANDOM_PARAMETER, world().random().range(1, numberAnimationRandom + 1));
}

} // namespace palisade
