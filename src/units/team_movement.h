#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Marks a red coat's templates as marching units; the unit steps itself, so this carries
// nothing and does nothing.
class TeamMovement final : public Component {
public:
    static void describe(ClassBuilder<TeamMovement>&) {}
};

} // namespace palisade
