/*
 * Finds what a striking point reaches with a circle query around its own position, leaving the
 * choice of target and the blow itself to the derived class.
 */
#include "units/damage_point.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace palisade {

void DamagePoint::describe(ClassBuilder<DamagePoint>& c) {
    c.field("collisionLayer", &DamagePoint::collisionLayer)
        .field("radius", &DamagePoint::radius, 0.0f, 100.0f)
        .field("damage", &DamagePoint::damage, 0, 1000000);
}

GameObject* DamagePoint::reached() const {
    // Only x and y enter the query, so depth doesn't matter.
    Collider* found = world().physics().overlapCircle(xy(gameObject().position()), radius, collisionLayer);
    return found ? &found->gameObject() : nullptr;
}

} // namespace palisade
