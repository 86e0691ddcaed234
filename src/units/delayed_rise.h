#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// Holds a rising spawner underground until its moment in the battle: `delay` seconds of game
// time after the battle begins it switches `spawner` on, and the soldier rises then. The
// spawner is set up inactive; its own start-up does the rising.
class DelayedRise final : public Component {
public:
    float delay = 0.0f;
    ObjectRef spawner;

    void start() override;
    static void describe(ClassBuilder<DelayedRise>& c);

private:
    void rise();
};

} // namespace palisade
