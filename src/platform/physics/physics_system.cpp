#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/objects/world.h"
#include "platform/physics/collider.h"

namespace palisade {

namespace {
// Slot 5 of generation 2 packs to 0x0000000200000005. Generations start at 1 and skip 0, so no key
// is 0, the value the physics world refuses as user data and returns when a query finds nothing.
std::uint64_t packKey(std::uint32_t slot, std::uint32_t generation) { return (std::uint64_t(generation) << 32) | slot; }
std::uint32_t slotOf(const Collider& c) { return static_cast<std::uint32_t>(c.key() & 0xFFFFFFFFu); }
} // namespace

void PhysicsSystem::attach(Collider& c, bool dynamic) {
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
        m_watch.emplace_back();
        m_given.emplace_back();
    }
    m_slots[slot].collider = &c;
    c.m_key = packKey(slot, m_slots[slot].generation);
    c.m_dynamic = dynamic;

    const GameObject& o = c.gameObject();
    const Vec3 p = o.position();
    const Vec3 s = o.lossyScale();
    BodyDef def;
    def.userData = c.m_key;
    def.position = xy(p);
    def.angleDegrees = o.rotation();
    def.shape = c.shapeKind();
    def.size = c.scaledSize(s);
    def.radius = c.scaledRadius(s);
    def.offset = {c.offset().x * s.x, c.offset().y * s.y};
    def.layer = o.layer();
    def.dynamic = dynamic;
    // Made switched off: the collider's onEnable, which follows at once on an active object,
    // switches it on. Made on and switched off here, a body would enter the broad phase and
    // leave it again, and leaving costs Box2D a pass over every body moved since its last step
    // (a Gatling's burst, or a crowd bought at once, would pay that per copy).
    def.enabled = false;
    c.m_body = m_world.createBody(def);
    m_given[slot] = Given{def.position, def.angleDegrees, def.size, def.radius, def.offset, def.layer};
    m_watch[slot] = Watch{&o, o.placementStamp()};
    ++m_live;
}

// Slots stay taken and m_live stays as it is until each collider is detached; the body ids they
// still hold match nothing by then.
void PhysicsSystem::destroyAllBodies() {
    m_world.destroyAll();
    m_events.clear();
    m_on.clear();
}

void PhysicsSystem::switchOn(Collider& c) {
    m_world.setEnabled(c.m_body, true);
    // A detached collider keeps its old key, whose slot may belong to another by now, so it must
    // not reach the list.
    if (!c.m_body) return;
    const std::uint32_t slot = slotOf(c);
    const auto at = std::lower_bound(m_on.begin(), m_on.end(), slot);
    // Inserting 5 into {3, 7} gives {3, 5, 7}; a slot already listed is not added again.
    if (at == m_on.end() || *at != slot) m_on.insert(at, slot);
}

void PhysicsSystem::switchOff(Collider& c) {
    m_world.setEnabled(c.m_body, false);
    leaveStep(c);
}

void PhysicsSystem::leaveStep(const Collider& c) {
    if (!c.m_body) return;
    const std::uint32_t slot = slotOf(c);
    const auto at = std::lower_bound(m_on.begin(), m_on.end(), slot);
    if (at != m_on.end() && *at == slot) m_on.erase(at);
}

void PhysicsSystem::detach(Collider& c) {
    // The id is 0 before attach() and after detach(), so a second call cannot free the slot twice.
    if (!c.m_body) return;
    // This has to come before the slot is emptied: step() uses the collider of each listed slot
    // without a null test.
    leaveStep(c);
    m_world.destroyBody(c.m_body);
    c.m_body = 0;
    const auto slot = static_cast<std::uint32_t>(c.m_key & 0xFFFFFFFFu);
    m_slots[slot].collider = nullptr;
    // Keys given out earlier stop matching from here on. Past 0xFFFFFFFF the count goes on at 1,
    // not 0.
    if (++m_slots[slot].generation == 0) m_slots[slot].generation = 1;
    m_free.push_back(slot);
    --m_live;
}

Collider* PhysicsSystem::lookup(std::uint64_t key) const {
    const auto slot = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(key >> 32);
    if (slot == 0 || slot >= m_slots.size() || m_slots[slot].generation != generation) return nullptr;
    return m_slots[slot].collider;
}

void PhysicsSystem::reshape(const Collider& c) {
    if (c.m_body) m_watch[slotOf(c)].stamp = 0;
}

void PhysicsSystem::sync(std::uint32_t slot) {
    Collider& c = *m_slots[slot].collider;
    if (!c.isActiveAndEnabled()) return;
    ++m_resyncs;
    const GameObject& o = c.gameObject();
    m_watch[slot].stamp = o.placementStamp();
    const Vec3 p = o.position();
    const float r = o.rotation();
    const Vec2 at = xy(p);
    Given& given = m_given[slot];
    if (!(at == given.position) || r != given.rotation) {
        m_world.setTransform(c.m_body, at, r);
        given.position = at;
        given.rotation = r;
    }
    const Vec3 s = o.lossyScale();
    const Vec2 size = c.scaledSize(s);
    const float radius = c.scaledRadius(s);
    const Vec2 offset{c.offset().x * s.x, c.offset().y * s.y};
    if (!(size == given.size) || radius != given.radius || !(offset == given.offset)) {
        m_world.setShape(c.m_body, c.shapeKind(), size, radius, offset);
        given.size = size;
        given.radius = radius;
        given.offset = offset;
    }
    if (o.layer() != given.layer) {
        m_world.setLayer(c.m_body, o.layer());
        given.layer = o.layer();
    }
}

void PhysicsSystem::makeDynamic(Collider& c) {
    // A collider with no body yet is left alone; its own awake() looks for the Rigidbody2D.
    if (!c.m_body || c.m_dynamic) return;
    m_world.setDynamic(c.m_body, true);
    c.m_dynamic = true;
}

void PhysicsSystem::step(float dt) {
    // Slot order, as the bodies were always brought up to date, so Box2D sees the same calls.
    m_syncSteps += m_on.size();
    for (std::uint32_t slot : m_on) {
        const Watch& watch = m_watch[slot];
        if (watch.object->placementStamp() != watch.stamp) sync(slot);
    }
    m_world.step(dt);
    // Bodies thrown with a velocity carry their object along. Only those are looked at, in slot
    // order as the colliders switched on are kept: a crowd standing still costs nothing here.
    m_moving.clear();
    m_world.movingBodies(m_moving);
    std::sort(m_moving.begin(), m_moving.end(),
              [](std::uint64_t a, std::uint64_t b) { return (a & 0xFFFFFFFFu) < (b & 0xFFFFFFFFu); });
    m_syncSteps += m_moving.size();
    for (std::uint64_t key : m_moving) {
        Collider* c = lookup(key);
        if (!c || !c->m_dynamic || !c->isActiveAndEnabled()) continue;
        Vec2 at = m_world.position(c->m_body);
        GameObject& o = c->gameObject();
        o.setPosition({at.x, at.y, o.position().z});
        m_given[slotOf(*c)].position = at;
        Watch& watch = m_watch[slotOf(*c)];
        if (watch.stamp != 0) watch.stamp = o.placementStamp(); // the body is where the object now is
    }
}

void PhysicsSystem::deliverContacts() {
    // takeContacts() appends, so the events of the last delivery have to go first.
    m_events.clear();
    m_world.takeContacts(m_events);
    for (const ContactEvent& e : m_events) {
        Collider* a = lookup(e.a);
        Collider* b = lookup(e.b);
        // If either collider was detached after the contact was queued, neither side hears of it,
        // not even of its end.
        if (!a || !b) continue;
        const bool begin = e.phase == ContactPhase::Begin;
        // Each side hears of the other; a receiver switched off by an earlier callback hears nothing.
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            GameObject& o = self->gameObject();
            for (std::size_t k = 0; k < o.components().size(); ++k) {
                // Asked again before each component, because the call before it may have switched
                // this object off or detached the other collider.
                if (!o.activeInHierarchy() || !lookup(other->key())) break;
                Component& comp = *o.components()[k];
                if (!comp.enabled() || !comp.hearsContacts()) continue;
                ++m_contactCalls;
                if (begin) comp.onTriggerEnter(*other);
                else comp.onTriggerExit(*other);
            }
        }
    }
}

Collider* PhysicsSystem::overlapCircle(Vec2 centre, float radius, LayerMask mask) const {
    std::uint64_t key = m_world.overlapCircle(centre, radius, mask.bits);
    return key ? lookup(key) : nullptr;
}

Collider* PhysicsSystem::overlapCircle(Vec2 centre, float radius, LayerMask mask, std::string_view tag) const {
    // Refusing a body inside the query lets the search go on; testing only the final result could
    // miss a tagged collider behind an untagged one.
    const auto tagged = [&](std::uint64_t key) {
        const Collider* c = lookup(key);
        return c && c->gameObject().compareTag(tag);
    };
    std::uint64_t key = m_world.overlapCircle(centre, radius, mask.bits, tagged);
    return key ? lookup(key) : nullptr;
}

void PhysicsSystem::overlapCircleTags(Vec2 centre, float radius, LayerMask mask, std::span<const std::string_view> tags,
                                      std::span<Collider*> found) const {
    const std::size_t n = std::min(tags.size(), found.size());
    std::fill(found.begin(), found.end(), nullptr);
    std::size_t missing = n;
    Collider* candidate = nullptr;
    std::size_t wantedAs = 0;
    // Only a body whose tag is still wanted is worth a shape test; the visit then files it.
    const auto accept = [&](std::uint64_t key) {
        candidate = lookup(key);
        if (!candidate) return false;
        for (wantedAs = 0; wantedAs < n; ++wantedAs)
            if (!found[wantedAs] && candidate->gameObject().compareTag(tags[wantedAs])) return true;
        return false;
    };
    const auto visit = [&](std::uint64_t) {
        found[wantedAs] = candidate;
        // One object answers every place that asks for its tag.
        for (std::size_t i = wantedAs + 1; i < n; ++i)
            if (!found[i] && tags[i] == tags[wantedAs]) {
                found[i] = found[wantedAs];
                --missing;
            }
        return --missing > 0;
    };
    if (missing > 0) m_world.overlapCircleEach(centre, radius, mask.bits, accept, visit);
}

Collider* PhysicsSystem::sweepCircle(Vec2 from, Vec2 to, float radius, LayerMask mask) const {
    // A collider the circle already overlaps at `from` counts as touched at distance zero, ahead
    // of those further along.
    std::uint64_t key = m_world.sweepCircle(from, to, radius, mask.bits);
    return key ? lookup(key) : nullptr;
}

} // namespace palisade
