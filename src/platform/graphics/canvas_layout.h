#pragma once

#include "platform/math.h"

namespace palisade {

class GameObject;
struct RectPlacement;

// A rectangle on the 1280x720 reference canvas, in canvas pixels, origin bottom left.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

constexpr CanvasRect kCanvas{0.0f, 0.0f, 1280.0f, 720.0f};

// Places `placement` inside `parent`: its anchor point of the parent, moved by the offset,
// with the element's pivot on that point.
CanvasRect placeRect(const RectPlacement& placement, const CanvasRect& parent);

// The canvas rectangle of a UI object: its Text, Image or Button placement (the first of
// them that it carries) inside its nearest UI ancestor's rectangle, or the whole canvas.
// Objects without a placement of their own fill their parent's rectangle.
CanvasRect canvasRectOf(const GameObject& object);

} // namespace palisade

#include <vector>

namespace palisade {

class World;

// Every active object with a UI component (Text, Image, Button, UiArea, VirtualButton, Panel), in the
// order they are drawn: roots in creation order, each subtree depth first. Later ones are on top.
void collectUiDrawOrder(const World& world, std::vector<GameObject*>& out);

} // namespace palisade
