#pragma once

#include "platform/animation/state_behaviour.h"

namespace palisade {

template <class T> class ClassBuilder;

// On a state with several variants: picks one of them at random through the "Random"
// integer, 1 to numberAnimationRandom.
class SetStateSMB final : public StateBehaviour {
public:
    int numberAnimationRandom = 1;

    void onStateEnter(Animator& animator, std::size_t state, int layer) override;
    static void describe(ClassBuilder<SetStateSMB>& c);
};

} // namespace palisade
