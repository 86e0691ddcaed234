#pragma once

#include "platform/math.h"

namespace palisade {

// How the 1280x720 canvas sits in a window of another shape: scaled to fit, centred, with
// bars on the sides or at the top and bottom.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f; // window pixels left of the canvas
    float offsetY = 0.0f; // window pixels above the canvas
    int windowWidth = 1280;
    int windowHeight = 720;

    static Letterbox fit(int windowWidth, int windowHeight);
    // A window pixel (origin top left) to a canvas point (origin bottom left). Points in the
    // bars land outside 0..1280 x 0..720.
    Vec2 windowToCanvas(float x, float y) const;
    // A touch position given as fractions of the window (0..1, origin top left).
    Vec2 normalizedToCanvas(float fx, float fy) const { return windowToCanvas(fx * windowWidth, fy * windowHeight); }
};

} // namespace palisade
