#include "player/cross_hair_bounds.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"

namespace palisade {

void CrossHairBounds::describe(ClassBuilder<CrossHairBounds>& c) {
    c.field("MinY", &CrossHairBounds::MinY)
        .field("MaxY", &CrossHairBounds::MaxY)
        .field("MinX", &CrossHairBounds::MinX)
        .field("MaxX", &CrossHairBounds::MaxX);
}

void CrossHairBounds::awake() { registerFirstInScene(instance, *this); }

void CrossHairBounds::lateUpdate() {
    Bounds();
    NotInBounds();
}

// Each limit is its own strict test, so a minimum above its maximum ends at the maximum.
void CrossHairBounds::Bounds() {
    m_moved = false;
    GameObject& o = gameObject();
    Vec3 p = o.position();
    float y = p.y;
    if (y < MinY) {
        y = MinY;
        inBounds = false;
        m_moved = true;
    }
    if (y > MaxY) {
        y = MaxY;
        inBounds = false;
        m_moved = true;
    }
    o.setPosition({p.x, y, p.z});

    p = o.position();
    float x = p.x;
    if (x < MinX) {
        x = MinX;
        inBounds = false;
        m_moved = true;
    }
    if (x > MaxX) {
        x = MaxX;
        inBounds = false;
        m_moved = true;
    }
    o.setPosition({x, y, p.z});
}

// A crosshair the clamp left alone this frame is within bounds again.
void CrossHairBounds::NotInBounds() {
    if (!m_moved) inBounds = true;
}

} // namespace palisade
