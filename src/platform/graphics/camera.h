#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// An orthographic camera looking at its object's position. Screen points are pixels of the
// 1280x720 reference canvas, origin bottom left.
class Camera final : public Component {
public:
    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;

    float orthographicSize = 5.0f; // half the visible height, in world units

    // The world point under a screen point; the screen point's z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec2 worldToScreenPoint(Vec3 world) const;

    static void describe(ClassBuilder<Camera>& c);
};

} // namespace palisade
