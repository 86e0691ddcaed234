/*
 * Fits the reference canvas into a window at one scale and maps window pixels back onto it.
 */
#include "platform/graphics/letterbox.h"

#include <algorithm>

#include "platform/graphics/canvas_layout.h"

namespace palisade {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    Letterbox l;
    // Sizes below 1 count as 1, which keeps scale above 0 for windowToCanvas to divide by.
    l.windowWidth = std::max(1, windowWidth);
    l.windowHeight = std::max(1, windowHeight);
    // The smaller ratio lets both sides fit: 1920x1200 gives min(1.5, 1.67) = 1.5, with offsetX 0
    // and offsetY 60.
    l.scale = std::min(l.windowWidth / kCanvas.w, l.windowHeight / kCanvas.h);
    l.offsetX = (l.windowWidth - kCanvas.w * l.scale) * 0.5f;
    l.offsetY = (l.windowHeight - kCanvas.h * l.scale) * 0.5f;
    return l;
}

Vec2 Letterbox::windowToCanvas(float x, float y) const {
    return {(x - offsetX) / scale, kCanvas.h - (y - offsetY) / scale};
}

} // namespace palisade
