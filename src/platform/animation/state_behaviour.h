#pragma once

#include <cstddef>

#include "platform/objects/component.h"

namespace palisade {

class Animator;
template <class T> class ClassBuilder;

// Code that sits on a state of an animation state machine and runs when the state is
// entered. Each animator makes its own copies from the state's description; they live on
// the animator's object, so they can reach its other components.
class StateBehaviour : public Component {
public:
    virtual void onStateEnter(Animator& animator, std::size_t state, int layer) = 0;

    // Nothing to describe; subclasses inherit it so content can tell a behaviour class from
    // any other component.
    static void describe(ClassBuilder<StateBehaviour>&) {}
};

} // namespace palisade
