#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace palisade {

class Collider;
class World;

// Ties colliders to bodies of the physics world: pushes moved objects to their bodies
// before a step, pulls velocity-driven bodies back after it, and hands the contacts found
// to the objects' components once the step is over.
class PhysicsSystem {
public:
    explicit PhysicsSystem(LayerMatrix layers) : m_world(std::move(layers)) {}

    const LayerMatrix& layers() const { return m_world.layers(); }
    PhysicsWorld& bodies() { return m_world; }

    // One step of the frame: sync, step, write back. Contacts wait for deliverContacts().
    void step(float dt);
    // Calls onTriggerEnter / onTriggerExit on the components of both objects of every
    // contact queued since the last delivery. Objects no longer active hear nothing.
    void deliverContacts();
    // One collider on a layer of `mask` overlapping the circle, or null.
    Collider* overlapCircle(Vec2 centre, float radius, LayerMask mask) const;
    // One collider on a layer of `mask` overlapping the circle whose object carries `tag`, or
    // null: others in the circle neither hide it nor stand in for it.
    Collider* overlapCircle(Vec2 centre, float radius, LayerMask mask, std::string_view tag) const;
    // The collider on a layer of `mask` that a circle moving from `from` to `to` touches first, or null.
    Collider* sweepCircle(Vec2 from, Vec2 to, float radius, LayerMask mask) const;

    // Used by Collider. attach() gives it a body that stays switched off until its onEnable.
    void attach(Collider& collider, bool dynamic);
    void detach(Collider& collider);
    // Gives an attached collider a moving body (a Rigidbody2D arrived after it).
    void makeDynamic(Collider& collider);
    Collider* lookup(std::uint64_t key) const;
    std::size_t colliderCount() const { return m_live; }

private:
    void sync(Collider& c);
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };
    PhysicsWorld m_world;
    std::vector<Slot> m_slots{1};
    std::vector<std::uint32_t> m_free;
    std::vector<ContactEvent> m_events;
    std::size_t m_live = 0;
};

} // namespace palisade
