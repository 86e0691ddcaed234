#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace palisade {

class Collider;
class GameObject;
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
    // For each of `tags`, into the same place of `found`, what overlapCircle with that tag would
    // return, found in one walk of the circle rather than one per tag.
    void overlapCircleTags(Vec2 centre, float radius, LayerMask mask, std::span<const std::string_view> tags,
                           std::span<Collider*> found) const;
    // The collider on a layer of `mask` that a circle moving from `from` to `to` touches first, or null.
    Collider* sweepCircle(Vec2 from, Vec2 to, float radius, LayerMask mask) const;

    // Takes every collider's body out of the physics world at once, for a scene left whole;
    // the colliders, destroyed next, find their bodies already gone.
    void destroyAllBodies();

    // Used by Collider. attach() gives it a body that stays switched off until its onEnable.
    void attach(Collider& collider, bool dynamic);
    void detach(Collider& collider);
    // Switches an attached collider's body on or off with its component; only those on are
    // kept up to date before and after each step.
    void switchOn(Collider& collider);
    void switchOff(Collider& collider);
    // Gives an attached collider a moving body (a Rigidbody2D arrived after it).
    void makeDynamic(Collider& collider);
    // The collider's own shape changed: its body is given the new one at the next step.
    void reshape(const Collider& collider);
    Collider* lookup(std::uint64_t key) const;
    std::size_t colliderCount() const { return m_live; }
    // Contact hooks called so far: the work of handing contacts out, for tests and benchmarks.
    // A component whose class keeps the base's empty hooks is never called for a contact.
    std::uint64_t contactCalls() const { return m_contactCalls; }
    // Colliders looked at by the steps so far: what keeping bodies and objects in step cost,
    // which switched-off colliders must not add to. A look reads the object's placement stamp
    // alone, never the collider.
    std::uint64_t syncSteps() const { return m_syncSteps; }
    // Colliders whose body was brought up to date from their object: only those that moved or
    // changed since the last look.
    std::uint64_t resyncs() const { return m_resyncs; }

private:
    void sync(std::uint32_t slot);
    void leaveStep(const Collider& c);
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };
    // What a step reads of every collider switched on: its object and that object's placement
    // stamp when the body was last brought up to date. Kept apart from the colliders, so a still
    // crowd costs a look at each object and nothing more. A stamp of 0 (which no object has)
    // marks a body to be brought up to date whatever its object does.
    struct Watch {
        const GameObject* object = nullptr;
        std::uint64_t stamp = 0;
    };
    // What a body was last given, read only when its collider changed: kept apart from the
    // colliders, so the look at every collider each step reads less of each.
    struct Given {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 size;
        float radius = 0.0f;
        Vec2 offset;
        int layer = 0;
    };
    PhysicsWorld m_world;
    std::vector<Slot> m_slots{1};
    std::vector<Watch> m_watch{1}; // by slot
    std::vector<Given> m_given{1}; // by slot
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_on; // slots of the colliders switched on, in slot order
    std::uint64_t m_syncSteps = 0;
    std::uint64_t m_resyncs = 0;
    std::vector<ContactEvent> m_events;
    std::vector<std::uint64_t> m_moving; // the keys of the bodies moved by their velocity in a step
    std::size_t m_live = 0;
    std::uint64_t m_contactCalls = 0;
};

} // namespace palisade
