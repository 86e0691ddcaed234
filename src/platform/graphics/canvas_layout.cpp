/*
 * Works out where UI objects sit on the canvas and in which order they are drawn. canvasRectOf
 * climbs to the root and places each level inside the one above, while collectUiDrawOrder walks
 * from the roots down. Neither keeps results between calls.
 */
#include "platform/graphics/canvas_layout.h"

#include "platform/graphics/ui.h"
#include "platform/objects/game_object.h"

namespace palisade {

// A 200x100 element with anchor and pivot (0.5, 0.5) and no offset on the full canvas gets the
// point (640, 360), so its corner is at (540, 310).
CanvasRect placeRect(const RectPlacement& p, const CanvasRect& parent) {
    const float ax = parent.x + parent.w * p.anchor.x + p.offset.x;
    const float ay = parent.y + parent.h * p.anchor.y + p.offset.y;
    return {ax - p.size.x * p.pivot.x, ay - p.size.y * p.pivot.y, p.size.x, p.size.y};
}

namespace {

// The order decides for an object that carries several of these: an Image's placement wins over a
// Text's.
const RectPlacement* placementOf(const GameObject& o) {
    if (const auto* image = o.getComponent<Image>()) return &image->rect;
    if (const auto* text = o.getComponent<Text>()) return &text->rect;
    if (const auto* area = o.getComponent<UiArea>()) return &area->rect;
    return nullptr;
}

} // namespace

CanvasRect canvasRectOf(const GameObject& o) {
    const CanvasRect parent = o.parent() ? canvasRectOf(*o.parent()) : kCanvas;
    const RectPlacement* p = placementOf(o);
    return p ? placeRect(*p, parent) : parent;
}

} // namespace palisade

#include "platform/objects/world.h"

namespace palisade {

namespace {

bool isUi(const GameObject& o) {
    return o.getComponent<Image>() || o.getComponent<Text>() || o.getComponent<Button>() || o.getComponent<UiArea>() ||
           o.getComponent<VirtualButton>() || o.getComponent<Panel>();
}

void walk(GameObject& o, std::vector<GameObject*>& out) {
    // An inactive object ends the walk for its whole subtree. An active one without UI parts is
    // left out, but its children are still visited.
    if (!o.activeInHierarchy()) return;
    if (isUi(o)) out.push_back(&o);
    for (GameObject* child : o.children()) walk(*child, out);
}

} // namespace

void collectUiDrawOrder(const World& world, std::vector<GameObject*>& out) {
    out.clear();
    // Children are reached through their root; starting from them too would list them twice.
    for (GameObject* o : world.objects())
        if (!o->parent()) walk(*o, out);
}

} // namespace palisade
