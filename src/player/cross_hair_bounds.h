#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// Keeps the crosshair inside a rectangle of the battlefield after every frame.
class CrossHairBounds final : public Component {
public:
    static inline Ref<CrossHairBounds> instance;

    float MinY = 0.0f;
    float MaxY = 0.0f;
    float MinX = 0.0f;
    float MaxX = 0.0f;
    // False on a frame in which the clamp had to move the crosshair.
    bool inBounds = true;

    void Bounds();
    void NotInBounds();

    void awake() override;
    void lateUpdate() override;
    static void describe(ClassBuilder<CrossHairBounds>& c);

private:
    bool m_moved = false;
};

} // namespace palisade
