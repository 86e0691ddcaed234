/*
 * Keeps an object's local placement and its links in the hierarchy, and works out world placement
 * on demand by walking up the parents. Nothing computed is stored here; instead, each change of
 * placement, layer or parent takes a new stamp through moved(), by which caches elsewhere can tell
 * they are stale. Changes of tag, active flag, parent and components are passed to the World once
 * the object's own fields hold the new state.
 */
#include "platform/objects/game_object.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/objects/world.h"

namespace palisade {

GameObject::GameObject(World& world, ObjectHandle handle, std::string name)
    : m_world(&world), m_handle(handle), m_name(std::move(name)) {
    moved();
}

GameObject::~GameObject() = default;

namespace {
std::uint64_t placementClock = 0;
} // namespace

void GameObject::moved() { m_placed = ++placementClock; }

void GameObject::setLayer(int layer) {
    m_layer = layer;
    moved();
}

void GameObject::setTag(std::string tag) {
    // The old tag is kept because tagChanged needs it alongside the new one, which the object
    // already carries by then.
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    m_world->tagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_world->propagateActive(*this);
    if (!active && m_destroyWhenOff) m_world->destroy(*this);
}

void GameObject::setLocalPosition(Vec3 p) {
    m_local.position = p;
    moved();
}
void GameObject::setLocalRotation(float degrees) {
    m_local.rotation = degrees;
    moved();
}
void GameObject::setLocalScale(Vec3 s) {
    m_local.scale = s;
    moved();
}

Affine GameObject::worldMatrix() const {
    Affine m = Affine::of(m_local);
    // Goes from the nearest parent outwards, so each ancestor's placement is applied after those
    // below it.
    for (const GameObject* p = m_parent; p; p = p->m_parent) m = Affine::of(p->m_local).then(m);
    return m;
}

Vec3 GameObject::position() const {
    if (!m_parent) return m_local.position;
    return m_parent->worldMatrix().apply(m_local.position);
}

void GameObject::setPosition(Vec3 p) {
    // Only the parent's matrix is undone, since the object's own rotation and scale do not affect
    // where its origin lies.
    m_local.position = m_parent ? m_parent->worldMatrix().inverseApply(p) : p;
    moved();
}

float GameObject::rotation() const {
    float r = m_local.rotation;
    // A plain sum that is not wrapped: 350 under a parent at 20 gives 370.
    for (const GameObject* p = m_parent; p; p = p->m_parent) r += p->m_local.rotation;
    return r;
}

void GameObject::setRotation(float degrees) {
    // Under a parent whose world rotation is 30, asking for 90 stores 60.
    m_local.rotation = degrees - (m_parent ? m_parent->rotation() : 0.0f);
    moved();
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = m_local.scale;
    for (const GameObject* p = m_parent; p; p = p->m_parent) {
        s.x *= p->m_local.scale.x;
        s.y *= p->m_local.scale.y;
        s.z *= p->m_local.scale.z;
    }
    return s;
}

void GameObject::translateLocal(Vec3 delta) {
    const float r = rotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Vec3 p = position();
    // Turns the offset by the world rotation before adding it: at 90 degrees, a delta of (2, 0, 0)
    // moves the object by 2 along world y.
    setPosition({p.x + cs * delta.x - sn * delta.y, p.y + sn * delta.x + cs * delta.y, p.z + delta.z});
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

bool GameObject::setParent(GameObject* parent) {
    if (parent == m_parent) return true;
    // Starts at the new parent itself, so parenting an object to itself is refused too; it runs
    // before any change, which leaves a refused call without effect.
    for (const GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return false;
    // Leaving a subtree that is to be destroyed: the destruction was asked for this object too.
    if (m_pendingDestroy && !(parent && parent->m_pendingDestroy)) m_world->m_destroyQueue.push_back(handle());
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    moved();
    if (parent) parent->m_children.push_back(this);
    // Comes after both links are updated, because the active state in the hierarchy depends on the
    // new ancestors.
    m_world->propagateActive(*this);
    return true;
}

GameObject* GameObject::findChild(std::string_view name) const {
    // Looks at direct children only; among equal names the one attached earliest wins.
    for (GameObject* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before the world is told, since a component reaches its object and world
    // through this pointer.
    ref.m_object = this;
    m_components.push_back(std::move(component));
    m_world->componentAdded(*this, ref);
    return ref;
}

} // namespace palisade
