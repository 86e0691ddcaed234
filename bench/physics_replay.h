#pragma once

// What the physics saw of a battle, frame by frame, and the same work replayed into a bare
// Box2D world: the same volumes (sensors on the layers' categories), moved where the battle
// put them, the same circle queries, and the step the game takes (contacts only, no solver).
// That bare world is the baseline a battle frame is held against.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/objects/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_world.h"

namespace palisade::bench {

inline double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Query {
    Vec2 centre;
    float radius;
    std::uint32_t mask;
};

struct Recording {
    std::vector<BodyDef> volumes;
    std::vector<std::vector<std::pair<Vec2, float>>> placements; // per frame, per volume
    std::vector<std::vector<char>> enabled;
    std::vector<std::vector<Query>> queries; // per frame
};

inline bool moves(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<Rigidbody2D>()) return true;
    return false;
}

// Takes down every volume as it stands now; call once, before the first recorded frame.
inline void recordVolumes(const std::vector<Collider*>& colliders, Recording& rec) {
    for (const Collider* c : colliders) {
        const GameObject& o = c->gameObject();
        const Vec3 s = o.lossyScale();
        BodyDef def;
        def.userData = rec.volumes.size() + 1;
        def.position = xy(o.position());
        def.angleDegrees = o.rotation();
        def.shape = c->shapeKind();
        def.size = c->scaledSize(s);
        def.radius = c->scaledRadius(s);
        def.offset = {c->offset().x * s.x, c->offset().y * s.y};
        def.layer = o.layer();
        def.dynamic = moves(o);
        def.enabled = c->isActiveAndEnabled();
        rec.volumes.push_back(def);
    }
}

// Where every volume stood after a frame, and whether it was on.
inline void recordPlacements(const std::vector<Collider*>& colliders, Recording& rec) {
    rec.placements.emplace_back();
    rec.enabled.emplace_back();
    for (const Collider* c : colliders) {
        rec.placements.back().push_back({xy(c->gameObject().position()), c->gameObject().rotation()});
        rec.enabled.back().push_back(c->isActiveAndEnabled() ? 1 : 0);
    }
}

// Takes down the circle queries of the frame being recorded, as the game asks them.
class QueryTrace : public PhysicsTrace {
public:
    explicit QueryTrace(Recording& rec) : m_rec(rec) {}
    void circleAsked(Vec2 centre, float radius, std::uint32_t mask) override {
        m_rec.queries.back().push_back({centre, radius, mask});
    }

private:
    Recording& m_rec;
};

// Finds whether any fixture of the asked layers overlaps a circle, as the game's query does.
class CircleProbe : public b2QueryCallback {
public:
    CircleProbe(const b2CircleShape& circle, std::uint32_t mask) : m_circle(circle), m_mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const auto layer = static_cast<unsigned>(fixture->GetUserData().pointer);
        if ((m_mask >> layer & 1u) == 0) return true;
        if (!b2TestOverlap(&m_circle, 0, fixture->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                           fixture->GetBody()->GetTransform()))
            return true;
        found = true;
        return false;
    }
    bool found = false;

private:
    b2CircleShape m_circle;
    std::uint32_t m_mask;
};

// Whether a circle overlaps any sensor of the asked layers in a bare world, as the game's query
// asks it: the box around the circle first, then each fixture found there.
inline bool overlapsCircle(const b2World& world, Vec2 centre, float radius, std::uint32_t mask) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(centre.x, centre.y);
    CircleProbe probe(circle, mask);
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world.QueryAABB(&probe, box);
    return probe.found;
}

// Gives `fd` the volume's shape, kept in `box` or `circle`, as the game's physics world makes it.
inline void setShape(b2FixtureDef& fd, b2PolygonShape& box, b2CircleShape& circle, const BodyDef& def) {
    if (def.shape == ShapeKind::Box) {
        const float hx = std::max(std::fabs(def.size.x) * 0.5f - b2_polygonRadius, 0.0005f);
        const float hy = std::max(std::fabs(def.size.y) * 0.5f - b2_polygonRadius, 0.0005f);
        box.SetAsBox(hx, hy, b2Vec2(def.offset.x, def.offset.y), 0.0f);
        fd.shape = &box;
    } else {
        circle.m_radius = std::fabs(def.radius);
        circle.m_p.Set(def.offset.x, def.offset.y);
        fd.shape = &circle;
    }
}

// A sensor of the volume's shape on `layer`, as the game's physics world gives a body; the
// queries read the layer back from its user data.
inline b2Fixture* addFixture(b2Body* body, const LayerMatrix& layers, const BodyDef& def, int layer) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    setShape(fd, box, circle, def);
    fd.isSensor = true;
    fd.filter.categoryBits = layers.categoryBits(layer);
    fd.filter.maskBits = layers.maskBits(layer);
    fd.userData.pointer = static_cast<std::uintptr_t>(layer);
    return body->CreateFixture(&fd);
}

// The volume's body with its sensor, fixed or moving, as the game's physics world makes it.
inline b2Body* makeBody(b2World& world, const LayerMatrix& layers, const BodyDef& def) {
    b2BodyDef bd;
    bd.type = def.dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position.Set(def.position.x, def.position.y);
    bd.angle = def.angleDegrees * kDegToRad;
    bd.gravityScale = 0.0f;
    bd.fixedRotation = true;
    bd.enabled = def.enabled;
    b2Body* body = world.CreateBody(&bd);
    addFixture(body, layers, def, def.layer);
    return body;
}

// The recording replayed into Box2D alone; returns the median frame in milliseconds and the
// number of contacts standing at the end. Plain, every pair is tested at every step, as Box2D
// does with sleeping off; with `stillSleep`, a body that was not moved in a frame sleeps
// through its step (a fixed body moved wakes them all), which spares the pairs that cannot
// have changed, as our physics layer does.
inline std::pair<double, int> replayInBox2D(const LayerMatrix& layers, const Recording& rec, bool stillSleep = false) {
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetAllowSleeping(false); // a trigger must notice what walks out of it
    world.SetAutoClearForces(false); // no force is ever applied, so ours never clears them either
    std::vector<b2Body*> bodies;
    for (const BodyDef& def : rec.volumes) bodies.push_back(makeBody(world, layers, def));
    std::vector<double> times;
    long long found = 0;
    bool wakeAll = stillSleep;
    std::vector<b2Body*> woken; // moved or switched on this frame
    for (std::size_t f = 0; f < rec.placements.size(); ++f) {
        const double t0 = seconds();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Body* body = bodies[i];
            const bool on = rec.enabled[f][i] != 0;
            if (body->IsEnabled() != on) {
                body->SetEnabled(on);
                if (on) woken.push_back(body);
            }
            const auto& p = rec.placements[f][i];
            const b2Vec2 at(p.first.x, p.first.y);
            const float angle = p.second * kDegToRad;
            if (at.x != body->GetPosition().x || at.y != body->GetPosition().y || angle != body->GetAngle()) {
                body->SetTransform(at, angle);
                if (body->GetType() == b2_staticBody) wakeAll = true;
                else woken.push_back(body);
            }
        }
        if (stillSleep)
            for (b2Body* body : woken) body->SetAwake(true);
        if (stillSleep && wakeAll)
            for (b2Body* body : bodies) body->SetAwake(true);
        if (f < rec.queries.size()) {
            for (const Query& q : rec.queries[f]) found += overlapsCircle(world, q.centre, q.radius, q.mask);
        }
        // The game's step: every body is already where it belongs, so only contacts are updated.
        world.Step(0.0f, 1, 1);
        if (stillSleep) {
            for (b2Body* body : wakeAll ? bodies : woken) body->SetAwake(false);
        }
        woken.clear();
        wakeAll = false;
        times.push_back(seconds() - t0);
    }
    if (found < 0) return {0.0, 0};
    return {median(times) * 1e3, world.GetContactCount()};
}

} // namespace palisade::bench
