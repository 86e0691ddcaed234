#pragma once

#include <cstddef>

#include "platform/component.h"

namespace palisade {

class Animator;

// Code that sits on a state of an animation state machine and runs when the state is
// entered. Each animator makes its own copies from the state's description; they live on
// the animator's object, so they can reach its other components.
class StateBehaviour : public Component {
public:
    virtual void onStateEnter(Animator& animator, std::size_t state, int layer) = 0;
};

} // namespace palisade
