#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Pins the player's height after every frame. Both limits are set before the first frame,
// the lower one above the upper one, so the player always stands at `maxy`.
class PlayerWalkBounds final : public Component {
public:
    static constexpr float kLowerLimit = -0.2f;
    static constexpr float kUpperLimit = -0.8f;

    float miny = kLowerLimit;
    float maxy = kUpperLimit;

    void MovementBounds();

    void start() override;
    void lateUpdate() override;
    static void describe(ClassBuilder<PlayerWalkBounds>& c);
};

} // namespace palisade
