#include "player/player_walk_bounds.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void PlayerWalkBounds::describe(ClassBuilder<PlayerWalkBounds>& c) {
    c.field("miny", &PlayerWalkBounds::miny).field("maxy", &PlayerWalkBounds::maxy);
}

// Replaces any limits given through the described fields.
void PlayerWalkBounds::start() {
    miny = kLowerLimit;
    maxy = kUpperLimit;
}

void PlayerWalkBounds::lateUpdate() { MovementBounds(); }

void PlayerWalkBounds::MovementBounds() {
    GameObject& o = gameObject();
    const Vec3 p = o.position();
    // With the starting limits a height of -0.5 is first raised to -0.2, then brought down to
    // -0.8.
    float y = p.y < miny ? miny : p.y;
    y = y > maxy ? maxy : y;
    o.setPosition({p.x, y, p.z});
}

} // namespace palisade
