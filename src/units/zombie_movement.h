#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// A walking step toward a goal at its own speed, for objects that are moved by others.
class ZombieMovement final : public Component {
public:
    float move_Speed = 1.0f;

    void Move(const ObjectRef& targetTransform);
    static void describe(ClassBuilder<ZombieMovement>& c);
};

} // namespace palisade
