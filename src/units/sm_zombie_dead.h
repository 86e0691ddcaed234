#pragma once

#include "platform/animation/state_behaviour.h"

namespace palisade {

template <class T> class ClassBuilder;

// On a death state: shows the unit's death effect number `index`.
class SMZombieDead final : public StateBehaviour {
public:
    int index = 0;

    void onStateEnter(Animator& animator, std::size_t state, int layer) override;
    static void describe(ClassBuilder<SMZombieDead>& c);
};

} // namespace palisade
