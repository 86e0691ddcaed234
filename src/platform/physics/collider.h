#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/physics/physics_world.h"

namespace palisade {

template <class T> class ClassBuilder;

// A trigger volume on its object. Every volume in the game is a sensor: it reports when it
// begins and ends touching another and never pushes anything. An object carries at most one.
// The body follows the object: it is created when the object first becomes active, enabled
// and disabled with the component and the object, and before every physics step takes on
// the object's place, scale and layer and the collider's size, radius and offset.
class Collider : public Component {
public:
    Vec2 offset;

    BodyId body() const { return m_body; }
    // The object's body moves by its own velocity (see Rigidbody2D).
    void setVelocity(Vec2 velocity);
    Vec2 velocity() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by the physics system.
    virtual ShapeKind shapeKind() const = 0;
    virtual Vec2 scaledSize(Vec3 scale) const = 0;
    virtual float scaledRadius(Vec3 scale) const = 0;
    std::uint64_t key() const { return m_key; }

    static void describe(ClassBuilder<Collider>& c);

private:
    friend class PhysicsSystem;
    // What the body was last made from: the object's placement stamp and the collider's own
    // unscaled shape. While both stay, the object neither moved nor changed and is not synced;
    // what the body was then given is the physics system's to keep.
    std::uint64_t m_syncedStamp = 0;
    Vec2 m_syncedOwnOffset;
    Vec2 m_syncedOwnSize;
    float m_syncedOwnRadius = 0.0f;
    BodyId m_body = 0;
    std::uint64_t m_key = 0;
    bool m_dynamic = false;
};

class BoxCollider2D final : public Collider {
public:
    Vec2 size{1.0f, 1.0f};
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Vec2 scaledSize(Vec3 s) const override { return {size.x * s.x, size.y * s.y}; }
    float scaledRadius(Vec3) const override { return 0.0f; }
    static void describe(ClassBuilder<BoxCollider2D>& c);
};

class CircleCollider2D final : public Collider {
public:
    float radius = 0.5f;
    ShapeKind shapeKind() const override { return ShapeKind::Circle; }
    Vec2 scaledSize(Vec3) const override { return {}; }
    float scaledRadius(Vec3 s) const override;
    static void describe(ClassBuilder<CircleCollider2D>& c);
};

// Marks an object as one that moves: its volumes (and those of its children) get moving
// bodies, which is what lets them touch the fixed ones, whether they were made before or
// after it. A velocity set here moves the object.
class Rigidbody2D final : public Component {
public:
    void awake() override;
    void setVelocity(Vec2 velocity);
    Vec2 velocity() const;
    static void describe(ClassBuilder<Rigidbody2D>& c);
};

} // namespace palisade
