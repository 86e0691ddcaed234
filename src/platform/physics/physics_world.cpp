#include "platform/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <optional>
#include <stdexcept>

#include "platform/services/background_work.h"

namespace palisade {

namespace {

// A BodyId is a slot index in the low bits and the slot's generation in the high bits. A slot
// whose generation would wrap is retired instead of reused, so a stale id can never name a
// later body.
constexpr int kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1u;
constexpr std::uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1u;

// Box2D rounds every polygon with a skin of b2_polygonRadius; shrinking the core by that much
// keeps a box's extents where the caller put them. The floor keeps a zero-sized box valid.
constexpr float kMinHalfExtent = 0.0005f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

b2PolygonShape boxShape(Vec2 size, Vec2 offset) {
    b2PolygonShape box;
    const float halfWidth = std::max(std::fabs(size.x) * 0.5f - b2_polygonRadius, kMinHalfExtent);
    const float halfHeight = std::max(std::fabs(size.y) * 0.5f - b2_polygonRadius, kMinHalfExtent);
    box.SetAsBox(halfWidth, halfHeight, toB2(offset), 0.0f);
    return box;
}

b2CircleShape circleShape(float radius, Vec2 offset) {
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius);
    circle.m_p = toB2(offset);
    return circle;
}

b2Shape::Type b2TypeOf(ShapeKind kind) { return kind == ShapeKind::Box ? b2Shape::e_polygon : b2Shape::e_circle; }

struct Slot {
    b2Body* body = nullptr; // null while the slot is free or retired
    std::uint64_t userData = 0;
    std::uint32_t generation = 1;
    int layer = 0;
    Vec2 velocity;
    int queryProxy = b2_nullNode; // in its layer's query tree while the body is enabled
    bool woken = false; // awake for the next step, listed in Impl::woken
};

// The fixture's box where the body stands now; valid whether or not Box2D has the body enabled.
b2AABB currentBounds(const b2Body& body) {
    b2AABB bounds;
    body.GetFixtureList()->GetShape()->ComputeAABB(&bounds, body.GetTransform(), 0);
    return bounds;
}

// How far from deciding a circle's overlap with a body the closed form below must be for its
// answer to stand: far more than the rounding of either way of working it out, far less than
// anything the game places. Nearer than this, Box2D's general test decides, so every answer is
// the one that test gives.
constexpr float kClearBy = 1e-3f;

enum class Overlap { No, Yes, Unsure };

// Whether a circle (its centre in the world) overlaps a body's circle or box, worked out from
// the shape's centre or extents; Unsure within kClearBy of the edge, or for a shape that is
// not a box square to its body. Box2D's general test finds the same answer by iteration,
// which costs a query at a fence most of its time.
Overlap clearOverlap(const b2CircleShape& circle, const b2Shape& shape, const b2Transform& at) {
    const b2Vec2 p = b2MulT(at, circle.m_p); // the centre in the body's frame
    b2Vec2 gap;
    if (shape.GetType() == b2Shape::e_circle) {
        gap = p - static_cast<const b2CircleShape&>(shape).m_p;
    } else {
        const auto& box = static_cast<const b2PolygonShape&>(shape);
        if (box.m_count != 4) return Overlap::Unsure;
        b2Vec2 low = box.m_vertices[0], high = box.m_vertices[0];
        for (int i = 1; i < 4; ++i) {
            low = b2Min(low, box.m_vertices[i]);
            high = b2Max(high, box.m_vertices[i]);
        }
        for (int i = 0; i < 4; ++i) {
            const b2Vec2 v = box.m_vertices[i];
            if ((v.x != low.x && v.x != high.x) || (v.y != low.y && v.y != high.y)) return Overlap::Unsure;
        }
        gap.Set(std::max({low.x - p.x, 0.0f, p.x - high.x}), std::max({low.y - p.y, 0.0f, p.y - high.y}));
    }
    const float reach = circle.m_radius + shape.m_radius;
    const float distanceSquared = gap.LengthSquared();
    if (reach > kClearBy && distanceSquared < (reach - kClearBy) * (reach - kClearBy)) return Overlap::Yes;
    if (distanceSquared > (reach + kClearBy) * (reach + kClearBy)) return Overlap::No;
    return Overlap::Unsure;
}

// Finds the first body of one layer's query tree whose shape really overlaps the circle (the
// tree only knows bounding boxes).
class CircleQuery {
public:
    CircleQuery(const b2CircleShape& circle, const b2DynamicTree& tree, const std::vector<Slot>& slots,
                const BodyFilter* accept, const BodyFilter* visit, std::uint64_t& shapeTests,
                std::uint64_t& generalTests)
        : m_circle(circle), m_tree(tree), m_slots(slots), m_accept(accept), m_visit(visit), m_shapeTests(shapeTests),
          m_generalTests(generalTests) {}

    // The caller's filter first: it is far cheaper than the shape test, and in a crowd most of
    // the bodies whose bounds the circle reaches are ones the caller refuses anyway.
    bool QueryCallback(int32 proxy) {
        const auto index = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(m_tree.GetUserData(proxy)));
        if (m_accept && !(*m_accept)(m_slots[index].userData)) return true;
        const b2Body* body = m_slots[index].body;
        ++m_shapeTests;
        if (!overlaps(*body)) return true;
        if (m_visit && (*m_visit)(m_slots[index].userData)) return true;
        m_found = index;
        return false;
    }

    // The body the walk stopped at, if it stopped.
    std::optional<std::uint32_t> found() const { return m_found; }

private:
    bool overlaps(const b2Body& body) const {
        const b2Shape& shape = *body.GetFixtureList()->GetShape();
        const Overlap clear = clearOverlap(m_circle, shape, body.GetTransform());
        if (clear != Overlap::Unsure) return clear == Overlap::Yes;
        ++m_generalTests;
        return b2TestOverlap(&m_circle, 0, &shape, 0, b2Transform(b2Vec2_zero, b2Rot(0.0f)), body.GetTransform());
    }

    const b2CircleShape& m_circle;
    const b2DynamicTree& m_tree;
    const std::vector<Slot>& m_slots;
    const BodyFilter* m_accept;
    const BodyFilter* m_visit; // told of each overlap; the walk goes on while it returns true
    std::uint64_t& m_shapeTests;
    std::uint64_t& m_generalTests;
    std::optional<std::uint32_t> m_found;
};

// Collects, in one layer's query tree, the body that a moving circle reaches first.
class SweepQuery {
public:
    SweepQuery(const b2CircleShape& circle, b2Vec2 translation, const b2DynamicTree& tree,
               const std::vector<Slot>& slots)
        : m_circle(circle), m_translation(translation), m_tree(tree), m_slots(slots) {}

    bool QueryCallback(int32 proxy) {
        const auto index = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(m_tree.GetUserData(proxy)));
        const b2Body* body = m_slots[index].body;
        const b2Shape* shape = body->GetFixtureList()->GetShape();
        const b2Transform origin(b2Vec2_zero, b2Rot(0.0f));
        float lambda = 0.0f;
        if (!b2TestOverlap(&m_circle, 0, shape, 0, origin, body->GetTransform())) {
            b2ShapeCastInput input;
            input.proxyA.Set(shape, 0);
            input.proxyB.Set(&m_circle, 0);
            input.transformA = body->GetTransform();
            input.transformB = origin;
            input.translationB = m_translation;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) return true;
            lambda = output.lambda;
        }
        if (!m_found || lambda < m_lambda) {
            m_found = index;
            m_lambda = lambda;
        }
        return true;
    }

    std::optional<std::uint32_t> found() const { return m_found; }
    float lambda() const { return m_lambda; }

private:
    const b2CircleShape& m_circle;
    b2Vec2 m_translation;
    const b2DynamicTree& m_tree;
    const std::vector<Slot>& m_slots;
    std::optional<std::uint32_t> m_found;
    float m_lambda = 0.0f;
};

} // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    explicit Impl(LayerMatrix matrix)
        : layers(std::move(matrix)), queryTrees(static_cast<std::size_t>(layers.count())) {
        makeWorld();
    }

    // The world left behind by destroyAll() is set aside, and freed on a helper thread from the
    // next step on: after a crowded battle handing its memory back takes longer than a frame,
    // and the frame that leaves a scene has objects of its own to take down. One world is
    // freed at a time, so the memory waiting to go stays bounded.
    void retireWorld() {
        freeRetired();
        retired = std::move(world);
        makeWorld();
    }
    void freeRetired() {
        if (!retired) return;
        if (retiring.valid()) retiring.wait();
        retiring = std::async(kBackgroundLaunch, [old = std::move(retired)]() mutable { old.reset(); });
    }

    void makeWorld() {
        world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world->SetContactListener(this);
        // Box2D's own sleeping never happens (its solver never runs); bodies are put to sleep
        // and woken by us, see wake().
        world->SetAllowSleeping(false);
        // Nothing ever applies a force, and clearing them walks every body at every step, the
        // switched-off ones of a long battle too.
        world->SetAutoClearForces(false);
    }

    // Box2D calls these from inside Step and from DestroyBody, SetEnabled and DestroyFixture; the
    // slots are still alive at that moment, so the event copies what it needs out of them.
    void BeginContact(b2Contact* contact) override { queue(ContactPhase::Begin, contact); }
    void EndContact(b2Contact* contact) override { queue(ContactPhase::End, contact); }

    void queue(ContactPhase phase, b2Contact* contact) {
        const auto idA = static_cast<BodyId>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
        const auto idB = static_cast<BodyId>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
        contacts.push_back({phase, slots[idA & kIndexMask].userData, slots[idB & kIndexMask].userData, idA, idB});
    }

    Slot* find(BodyId id) {
        const std::uint32_t index = id & kIndexMask;
        if (index >= slots.size()) return nullptr;
        Slot& slot = slots[index];
        return slot.body != nullptr && slot.generation == id >> kIndexBits ? &slot : nullptr;
    }
    const Slot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    std::uint32_t takeSlot() {
        if (!freeSlots.empty()) {
            const std::uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return index;
        }
        if (slots.size() > kIndexMask) throw std::length_error("too many physics bodies");
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    // Keeps `moving` up to date after the slot's body, velocity or switch changed.
    void checkMoving(std::uint32_t index) {
        const Slot& slot = slots[index];
        const bool moves =
            slot.body != nullptr && slot.body->IsEnabled() && (slot.velocity.x != 0.0f || slot.velocity.y != 0.0f);
        const auto at = std::lower_bound(moving.begin(), moving.end(), index);
        const bool listed = at != moving.end() && *at == index;
        if (moves && !listed) moving.insert(at, index);
        if (!moves && listed) moving.erase(at);
    }

    void releaseSlot(std::uint32_t index) {
        Slot& slot = slots[index];
        const std::uint32_t generation = slot.generation + 1;
        slot = Slot{};
        slot.generation = generation;
        checkMoving(index);
        if (slot.generation <= kMaxGeneration) freeSlots.push_back(index);
    }

    void attachShape(b2Body* body, int layer, ShapeKind kind, Vec2 size, float radius, Vec2 offset) {
        const b2PolygonShape box = boxShape(size, offset);
        const b2CircleShape circle = circleShape(radius, offset);
        b2FixtureDef fixture;
        fixture.shape = kind == ShapeKind::Box ? static_cast<const b2Shape*>(&box) : &circle;
        fixture.isSensor = true;
        fixture.density = 0.0f;
        fixture.filter.categoryBits = layers.categoryBits(layer);
        fixture.filter.maskBits = layers.maskBits(layer);
        body->CreateFixture(&fixture);
    }

    // Overlap queries ask for a few layers among many bodies (a damage point looking for the
    // other side's fence in a crowd of its own side), so each layer keeps its own tree and a
    // query walks only the trees of the layers it asks for.
    void indexForQueries(std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.queryProxy != b2_nullNode) return;
        slot.queryProxy = queryTrees[static_cast<std::size_t>(slot.layer)].CreateProxy(
            currentBounds(*slot.body), reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)));
    }
    void dropFromQueries(Slot& slot) {
        if (slot.queryProxy == b2_nullNode) return;
        queryTrees[static_cast<std::size_t>(slot.layer)].DestroyProxy(slot.queryProxy);
        slot.queryProxy = b2_nullNode;
    }
    void moveInQueries(Slot& slot, b2Vec2 displacement) {
        if (slot.queryProxy == b2_nullNode) return;
        queryTrees[static_cast<std::size_t>(slot.layer)].MoveProxy(slot.queryProxy, currentBounds(*slot.body),
                                                                   displacement);
    }

    // Box2D re-tests the overlap of a pair only while one of its bodies is awake, and a pair
    // of bodies that stood still since the last step cannot have begun or ended touching. So
    // a body sleeps between steps and is woken for the next one whenever something about it
    // changes (moved, reshaped, moved to another layer, switched on): a crowd standing still
    // costs nothing per pair, while what moves among it is tested against all it touches. A
    // fixed body that changes wakes every moving one, since Box2D never tests a pair of a
    // fixed body and a sleeping one.
    void wake(std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.body->GetType() == b2_staticBody) {
            wakeAll = true;
            return;
        }
        slot.body->SetAwake(true);
        if (slot.woken) return;
        slot.woken = true;
        woken.push_back(index);
    }
    void sleepAfterStep() {
        if (wakeAll) {
            for (Slot& slot : slots) {
                if (slot.body != nullptr) slot.body->SetAwake(false);
                slot.woken = false;
            }
            wakeAll = false;
        } else {
            for (std::uint32_t index : woken) {
                Slot& slot = slots[index];
                if (slot.body != nullptr) slot.body->SetAwake(false);
                slot.woken = false;
            }
        }
        woken.clear();
    }
    void wakeEveryone() {
        for (Slot& slot : slots)
            if (slot.body != nullptr) slot.body->SetAwake(true);
    }

    LayerMatrix layers;
    std::unique_ptr<b2World> world;
    std::unique_ptr<b2World> retired; // left by destroyAll(), until the next step
    std::future<void> retiring; // the last world being freed
    std::vector<std::uint32_t> woken; // bodies awake for the next step
    bool wakeAll = false;
    std::vector<b2DynamicTree> queryTrees; // one per layer
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Switched-on bodies with a velocity, in slot order: all that a step moves.
    std::vector<std::uint32_t> moving;
    std::vector<ContactEvent> contacts;
    std::size_t liveBodies = 0;
    std::uint64_t shapeTests = 0; // made by the queries so far
    std::uint64_t generalTests = 0; // those of them that Box2D's general test decided
    std::uint64_t movedSteps = 0;
    PhysicsTrace* trace = nullptr;
};

namespace {
// Box2D looks for new pairs at the next step only after something moved; a body whose shape,
// filter or type changed in place is "moved" where it stands.
void refreshPairs(b2Body& body) { body.SetTransform(body.GetPosition(), body.GetAngle()); }

std::uint32_t indexOf(BodyId id) { return id & kIndexMask; }
} // namespace

PhysicsWorld::PhysicsWorld(LayerMatrix layers) : m_impl(std::make_unique<Impl>(std::move(layers))) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

const LayerMatrix& PhysicsWorld::layers() const { return m_impl->layers; }

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    if (def.userData == 0) throw std::invalid_argument("a physics body needs non-zero user data");
    if (def.layer < 0 || def.layer >= m_impl->layers.count()) {
        throw std::invalid_argument("physics layer " + std::to_string(def.layer) + " does not exist");
    }
    const std::uint32_t index = m_impl->takeSlot();
    Slot& slot = m_impl->slots[index];
    const BodyId id = slot.generation << kIndexBits | index;

    b2BodyDef body;
    // Box2D pairs two bodies only when one of them is dynamic; the dynamic ones are moved by us,
    // not by its solver, so gravity, damping and rotation never act on them.
    body.type = def.dynamic ? b2_dynamicBody : b2_staticBody;
    body.position = toB2(def.position);
    body.angle = def.angleDegrees * kDegToRad;
    body.gravityScale = 0.0f;
    body.fixedRotation = true;
    body.allowSleep = false;
    body.enabled = def.enabled;
    body.userData.pointer = id;
    slot.body = m_impl->world->CreateBody(&body);
    slot.userData = def.userData;
    slot.layer = def.layer;
    m_impl->attachShape(slot.body, def.layer, def.shape, def.size, def.radius, def.offset);
    if (def.enabled) m_impl->indexForQueries(index);
    m_impl->wake(index);
    ++m_impl->liveBodies;
    if (m_impl->trace) m_impl->trace->created(id, def);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    Slot* slot = m_impl->find(id);
    if (slot == nullptr) return;
    if (m_impl->trace) m_impl->trace->destroyed(id);
    m_impl->dropFromQueries(*slot);
    m_impl->world->DestroyBody(slot->body);
    m_impl->releaseSlot(id & kIndexMask);
    --m_impl->liveBodies;
}

void PhysicsWorld::destroyAll() {
    Impl& w = *m_impl;
    w.moving.clear(); // first: releasing a slot would otherwise look for it there, one by one
    for (std::uint32_t index = 0; index < w.slots.size(); ++index) {
        if (w.slots[index].body == nullptr) continue;
        if (w.trace) w.trace->destroyed(w.slots[index].generation << kIndexBits | index);
        w.releaseSlot(index);
    }
    std::vector<b2DynamicTree> emptyTrees(w.queryTrees.size());
    w.queryTrees.swap(emptyTrees);
    w.woken.clear();
    w.wakeAll = false;
    w.contacts.clear();
    w.liveBodies = 0;
    w.retireWorld();
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Slot* slot = m_impl->find(id);
    if (slot == nullptr) return;
    if (m_impl->trace) m_impl->trace->enabled(id, enabled);
    slot->body->SetEnabled(enabled);
    if (enabled) {
        m_impl->indexForQueries(indexOf(id));
        m_impl->wake(indexOf(id));
    } else {
        m_impl->dropFromQueries(*slot);
    }
    m_impl->checkMoving(indexOf(id));
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const Slot* slot = m_impl->find(id);
    return slot != nullptr && slot->body->IsEnabled();
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angleDegrees) {
    Slot* slot = m_impl->find(id);
    if (slot == nullptr) return;
    if (m_impl->trace) m_impl->trace->moved(id, position, angleDegrees);
    const b2Vec2 from = slot->body->GetPosition();
    slot->body->SetTransform(toB2(position), angleDegrees * kDegToRad);
    m_impl->moveInQueries(*slot, slot->body->GetPosition() - from);
    m_impl->wake(indexOf(id));
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const Slot* slot = m_impl->find(id);
    return slot != nullptr ? fromB2(slot->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::angleDegrees(BodyId id) const {
    const Slot* slot = m_impl->find(id);
    return slot != nullptr ? slot->body->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    if (Slot* slot = m_impl->find(id)) {
        slot->velocity = velocity;
        if (m_impl->trace) m_impl->trace->velocitySet(id, velocity);
        m_impl->checkMoving(indexOf(id));
    }
}

void PhysicsWorld::movingBodies(std::vector<std::uint64_t>& out) const {
    for (std::uint32_t index : m_impl->moving) out.push_back(m_impl->slots[index].userData);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const Slot* slot = m_impl->find(id);
    return slot != nullptr ? slot->velocity : Vec2{};
}

void PhysicsWorld::setShape(BodyId id, ShapeKind shape, Vec2 size, float radius, Vec2 offset) {
    Slot* slot = m_impl->find(id);
    if (slot == nullptr) return;
    if (m_impl->trace) m_impl->trace->reshaped(id, shape, size, radius, offset);
    b2Body* body = slot->body;
    b2Fixture* fixture = body->GetFixtureList();
    if (fixture->GetType() != b2TypeOf(shape)) {
        body->DestroyFixture(fixture);
        m_impl->attachShape(body, slot->layer, shape, size, radius, offset);
        m_impl->moveInQueries(*slot, b2Vec2_zero);
        m_impl->wake(indexOf(id));
        return;
    }
    // Reshaping in place keeps the pair's contact alive, so an owner that merely flips or grows
    // does not see its overlaps end and begin again.
    if (shape == ShapeKind::Box) {
        *static_cast<b2PolygonShape*>(fixture->GetShape()) = boxShape(size, offset);
    } else {
        *static_cast<b2CircleShape*>(fixture->GetShape()) = circleShape(radius, offset);
    }
    refreshPairs(*body);
    m_impl->moveInQueries(*slot, b2Vec2_zero);
    m_impl->wake(indexOf(id));
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    if (layer < 0 || layer >= m_impl->layers.count()) {
        throw std::invalid_argument("physics layer " + std::to_string(layer) + " does not exist");
    }
    Slot* slot = m_impl->find(id);
    if (slot == nullptr || slot->layer == layer) return;
    if (m_impl->trace) m_impl->trace->relayered(id, layer);
    const bool indexed = slot->queryProxy != b2_nullNode;
    m_impl->dropFromQueries(*slot);
    slot->layer = layer;
    b2Filter filter;
    filter.categoryBits = m_impl->layers.categoryBits(layer);
    filter.maskBits = m_impl->layers.maskBits(layer);
    slot->body->GetFixtureList()->SetFilterData(filter);
    refreshPairs(*slot->body);
    if (indexed) m_impl->indexForQueries(id & kIndexMask);
    m_impl->wake(indexOf(id));
}

void PhysicsWorld::setDynamic(BodyId id, bool dynamic) {
    Slot* slot = m_impl->find(id);
    if (slot == nullptr) return;
    const b2BodyType type = dynamic ? b2_dynamicBody : b2_staticBody;
    if (slot->body->GetType() == type) return;
    if (m_impl->trace) m_impl->trace->madeDynamic(id, dynamic);
    slot->body->SetType(type);
    refreshPairs(*slot->body);
    // Either way round, its pairs must be tested at the next step.
    m_impl->wakeAll = true;
}

void PhysicsWorld::step(float dt) {
    m_impl->freeRetired();
    if (m_impl->trace) m_impl->trace->stepped(dt);
    // Moving bodies ourselves gives exactly velocity * dt, free of Box2D's cap on travel per step.
    m_impl->movedSteps += m_impl->moving.size();
    for (std::uint32_t index : m_impl->moving) {
        Slot& slot = m_impl->slots[index];
        const b2Vec2 displacement = dt * toB2(slot.velocity);
        slot.body->SetTransform(slot.body->GetPosition() + displacement, slot.body->GetAngle());
        m_impl->moveInQueries(slot, displacement);
        m_impl->wake(index);
    }
    if (m_impl->wakeAll) m_impl->wakeEveryone();
    // With every body already in place, a zero-length step is all that is left: it pairs the
    // moved bodies and updates each contact, which is where Box2D reports begins and ends.
    m_impl->world->Step(0.0f, 1, 1);
    m_impl->sleepAfterStep();
}

void PhysicsWorld::takeContacts(std::vector<ContactEvent>& out) {
    out.insert(out.end(), m_impl->contacts.begin(), m_impl->contacts.end());
    m_impl->contacts.clear();
}

std::uint64_t PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const {
    return findOverlap(centre, radius, layerMask, nullptr, nullptr);
}

std::uint64_t PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, BodyFilter accept) const {
    return findOverlap(centre, radius, layerMask, &accept, nullptr);
}

void PhysicsWorld::overlapCircleEach(Vec2 centre, float radius, std::uint32_t layerMask, BodyFilter accept,
                                     BodyFilter visit) const {
    findOverlap(centre, radius, layerMask, &accept, &visit);
}

std::uint64_t PhysicsWorld::findOverlap(Vec2 centre, float radius, std::uint32_t layerMask, const BodyFilter* accept,
                                        const BodyFilter* visit) const {
    if (m_impl->trace) m_impl->trace->circleAsked(centre, radius, layerMask);
    const auto mask = static_cast<std::uint16_t>(layerMask & 0xFFFFu);
    if (mask == 0) return 0;
    const b2CircleShape circle = circleShape(radius, centre);
    const float r = circle.m_radius;
    b2AABB bounds;
    bounds.lowerBound = b2Vec2(centre.x - r, centre.y - r);
    bounds.upperBound = b2Vec2(centre.x + r, centre.y + r);
    for (int layer = 0; layer < m_impl->layers.count(); ++layer) {
        if ((mask >> layer & 1u) == 0) continue;
        const b2DynamicTree& tree = m_impl->queryTrees[static_cast<std::size_t>(layer)];
        CircleQuery query(circle, tree, m_impl->slots, accept, visit, m_impl->shapeTests, m_impl->generalTests);
        tree.Query(&query, bounds);
        if (query.found()) return m_impl->slots[*query.found()].userData;
    }
    return 0;
}

std::uint64_t PhysicsWorld::sweepCircle(Vec2 from, Vec2 to, float radius, std::uint32_t layerMask) const {
    if (m_impl->trace) m_impl->trace->sweepAsked(from, to, radius, layerMask);
    const auto mask = static_cast<std::uint16_t>(layerMask & 0xFFFFu);
    if (mask == 0) return 0;
    const b2CircleShape circle = circleShape(radius, from);
    const float r = circle.m_radius;
    b2AABB bounds;
    bounds.lowerBound = b2Vec2(std::min(from.x, to.x) - r, std::min(from.y, to.y) - r);
    bounds.upperBound = b2Vec2(std::max(from.x, to.x) + r, std::max(from.y, to.y) + r);
    std::optional<std::uint32_t> best;
    float bestLambda = 0.0f;
    for (int layer = 0; layer < m_impl->layers.count(); ++layer) {
        if ((mask >> layer & 1u) == 0) continue;
        const b2DynamicTree& tree = m_impl->queryTrees[static_cast<std::size_t>(layer)];
        SweepQuery query(circle, toB2(to) - toB2(from), tree, m_impl->slots);
        tree.Query(&query, bounds);
        if (query.found() && (!best || query.lambda() < bestLambda)) {
            best = query.found();
            bestLambda = query.lambda();
        }
    }
    return best ? m_impl->slots[*best].userData : 0;
}

std::size_t PhysicsWorld::bodyCount() const { return m_impl->liveBodies; }

std::uint64_t PhysicsWorld::shapeTests() const { return m_impl->shapeTests; }

std::uint64_t PhysicsWorld::generalShapeTests() const { return m_impl->generalTests; }

std::uint64_t PhysicsWorld::movedSteps() const { return m_impl->movedSteps; }

void PhysicsWorld::setTrace(PhysicsTrace* trace) { m_impl->trace = trace; }

} // namespace palisade
