/*
 * Connects colliders to the physics system over their lifetime. Awake has a body made, still
 * switched off; enabling and disabling switch it on and off, and destruction gives it up. Shape
 * setters store the new value and flag the body, which takes it at the next step. Rigidbody2D
 * holds no state of its own: it turns bodies into moving ones and passes velocity through to a
 * collider.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include <vector>

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/physics_system.h"

namespace palisade {

void Collider::describe(ClassBuilder<Collider>& c) {
    c.field("offset", &Collider::m_offset, -kMaxWorldExtent, kMaxWorldExtent);
}

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
    c.inherit<Collider>();
    c.field("size", &BoxCollider2D::m_size, 0.0f, kMaxWorldExtent);
}

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
    c.inherit<Collider>();
    c.field("radius", &CircleCollider2D::m_radius, 0.0f, 100.0f);
}

// A circle can't be stretched, so the larger axis wins; fabs keeps a mirrored object's radius
// positive. Radius 0.5 at scale (-2, 1) gives 1.0.
float CircleCollider2D::scaledRadius(Vec3 s) const { return m_radius * std::fmax(std::fabs(s.x), std::fabs(s.y)); }

void Collider::setOffset(Vec2 offset) {
    m_offset = offset;
    reshaped();
}

void BoxCollider2D::setSize(Vec2 size) {
    m_size = size;
    reshaped();
}

void CircleCollider2D::setRadius(float radius) {
    m_radius = radius;
    reshaped();
}

// A collider not yet given a body is made from its shape as it stands when it is.
void Collider::reshaped() {
    if (m_body) world().physics().reshape(*this);
}

void Collider::awake() {
    bool dynamic = gameObject().getComponentInParent<Rigidbody2D>() != nullptr;
    world().physics().attach(*this, dynamic);
}

void Collider::onEnable() { world().physics().switchOn(*this); }

void Collider::onDisable() { world().physics().switchOff(*this); }

void Collider::onDestroy() { world().physics().detach(*this); }

void Collider::setVelocity(Vec2 velocity) { world().physics().bodies().setVelocity(m_body, velocity); }

Vec2 Collider::velocity() const { return world().physics().bodies().velocity(m_body); }

void Rigidbody2D::describe(ClassBuilder<Rigidbody2D>&) {}

// Volumes made before this component were given fixed bodies; they move from now on.
void Rigidbody2D::awake() {
    std::vector<Collider*> volumes;
    // Volumes with no body yet are skipped by makeDynamic; their own awake looks for a Rigidbody2D
    // and attaches them as moving.
    gameObject().getComponentsInChildren(volumes, true);
    for (Collider* c : volumes) world().physics().makeDynamic(*c);
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    // Without a collider on the object the velocity is dropped, and velocity() reads zero.
    if (Collider* c = gameObject().getComponent<Collider>()) c->setVelocity(velocity);
}

Vec2 Rigidbody2D::velocity() const {
    const Collider* c = gameObject().getComponent<Collider>();
    return c ? c->velocity() : Vec2{};
}

} // namespace palisade
