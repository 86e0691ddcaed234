#include "units/set_state_smb.h"

#include "core/tag_manager.h"
#include "platform/animator.h"
#include "platform/class_builder.h"
#include "platform/game_time.h"
#include "platform/random.h"
#include "platform/world.h"

namespace palisade {

void SetStateSMB::describe(ClassBuilder<SetStateSMB>& c) {
    c.inherit<StateBehaviour>();
    c.field("numberAnimationRandom", &SetStateSMB::numberAnimationRandom);
}

void SetStateSMB::onStateEnter(Animator& animator, std::size_t, int) {
    animator.setInteger(TagManager::RANDOM_PARAMETER, world().random().range(1, numberAnimationRandom + 1));
}

} // namespace palisade
