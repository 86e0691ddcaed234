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
// the object's place, scale and layer and the collider's size, radius and offset. The shape
// is changed through its setters, which is how the body hears of it: a step looks at no
// collider whose object has not moved.
class Collider : public Component {
public:
    // Where the shape's centre sits on the object, in the object's own units (its scale applies).
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset);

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

protected:
    // The shape changed: its body takes the new one at the next step.
    void reshaped();

private:
    friend class PhysicsSystem;
    Vec2 m_offset;
    BodyId m_body = 0;
    std::uint64_t m_key = 0;
    bool m_dynamic = false;
};

class BoxCollider2D final : public Collider {
public:
    // Full width and height, in the object's own units.
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Vec2 scaledSize(Vec3 s) const override { return {m_size.x * s.x, m_size.y * s.y}; }
    float scaledRadius(Vec3) const override { return 0.0f; }
    static void describe(ClassBuilder<BoxCollider2D>& c);

private:
    Vec2 m_size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider {
public:
    // In the object's own units; the larger of its scale's x and y applies.
    float radius() const { return m_radius; }
    void setRadius(float radius);
    ShapeKind shapeKind() const override { return ShapeKind::Circle; }
    Vec2 scaledSize(Vec3) const override { return {}; }
    float scaledRadius(Vec3 s) const override;
    static void describe(ClassBuilder<CircleCollider2D>& c);

private:
    float m_radius = 0.5f;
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
