/*
 * Converts between canvas pixels and world units around the camera object's position, using one
 * scale for both axes.
 */
#include "platform/graphics/camera.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void Camera::describe(ClassBuilder<Camera>& c) { c.field("orthographicSize", &Camera::orthographicSize); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = gameObject().position();
    // With orthographicSize 5, 10 units span 720 pixels, so a pixel is 1/72 unit. Screen x 1000 is
    // 360 pixels right of the centre and lands 5 units right of the eye.
    const float unitsPerPixel = 2.0f * orthographicSize / kCanvasHeight;
    return {eye.x + (screen.x - kCanvasWidth * 0.5f) * unitsPerPixel,
            eye.y + (screen.y - kCanvasHeight * 0.5f) * unitsPerPixel, eye.z + screen.z};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 eye = gameObject().position();
    // The inverse of the scale above; orthographicSize must not be 0 here.
    const float pixelsPerUnit = kCanvasHeight / (2.0f * orthographicSize);
    return {(world.x - eye.x) * pixelsPerUnit + kCanvasWidth * 0.5f,
            (world.y - eye.y) * pixelsPerUnit + kCanvasHeight * 0.5f};
}

} // namespace palisade
