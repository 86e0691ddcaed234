// What the ranged troops cost. A battle of two armies, 500 a side with 20 Gatling crews each
// bursting and the player's shots in flight, is held against the same physics work in a bare
// Box2D world: every call the battle made into its physics world (bodies made, switched on and
// off, moved and destroyed, circle queries and swept shots, contacts-only steps) is traced and
// replayed call for call. Also here: the cost of one shot's copy, and a long war whose frame
// must not grow.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/troop_table.h"
#include "game/headless_game.h"
#include "physics_replay.h"
#include "platform/content/content_library.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "pools/shot_damage.h"
#include "pools/smart_pool.h"
#include "shipped_content.h"
#include "units/bullet_controller.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/foot_soldier.h"
#include "units/ranged_unit.h"
#include "units/team_controller.h"
#include "units/zombie_damage.h"

using namespace palisade;
using namespace palisade::bench;

namespace {

constexpr int kWarmup = 120;
int kFrames = 600; // fewer from the command line, for a run under an instruction counter
// A run under an instruction counter leaves out the replay with every body awake: it is not
// the baseline the target is held against, and it would cost the counter most of its time.
bool kCounted = false;
constexpr int kBurstEvery = 180; // frames between one crew's bursts
constexpr int kPlayerShots = 100; // kept in the air

const ContentLibrary& content() { return test::shippedContent(); }

// Every call the battle made into its physics world, in order, with the frames marked: the
// work a bare Box2D world is given to do the same.
struct Call {
    enum Kind { Create, Destroy, Enable, Move, Velocity, Reshape, Relayer, Dynamic, Step, Circle, Sweep } kind = Step;
    BodyId id = 0;
    BodyDef def; // Create; Reshape keeps its new shape here
    Vec2 a, b;
    float f = 0.0f;
    std::uint32_t mask = 0;
    bool on = false;

    static Call of(Kind kind, BodyId id = 0) {
        Call c;
        c.kind = kind;
        c.id = id;
        return c;
    }
};

struct Trace : PhysicsTrace {
    std::vector<Call> calls;
    std::vector<std::size_t> frameEnds; // calls[frameEnds[i-1], frameEnds[i]) are frame i
    void endFrame() { frameEnds.push_back(calls.size()); }
    std::size_t framesAfter(std::size_t start) const { return frameEnds.size() - start; }

    void created(BodyId id, const BodyDef& def) override {
        Call c = Call::of(Call::Create, id);
        c.def = def;
        push(c);
    }
    void destroyed(BodyId id) override { push(Call::of(Call::Destroy, id)); }
    void enabled(BodyId id, bool on) override {
        Call c = Call::of(Call::Enable, id);
        c.on = on;
        push(c);
    }
    void moved(BodyId id, Vec2 at, float angle) override {
        Call c = Call::of(Call::Move, id);
        c.a = at;
        c.f = angle;
        push(c);
    }
    void velocitySet(BodyId id, Vec2 v) override {
        Call c = Call::of(Call::Velocity, id);
        c.a = v;
        push(c);
    }
    void reshaped(BodyId id, ShapeKind shape, Vec2 size, float radius, Vec2 offset) override {
        Call c = Call::of(Call::Reshape, id);
        c.def.shape = shape;
        c.def.size = size;
        c.def.radius = radius;
        c.def.offset = offset;
        push(c);
    }
    void relayered(BodyId id, int layer) override {
        Call c = Call::of(Call::Relayer, id);
        c.def.layer = layer;
        push(c);
    }
    void madeDynamic(BodyId id, bool dynamic) override {
        Call c = Call::of(Call::Dynamic, id);
        c.on = dynamic;
        push(c);
    }
    void stepped(float dt) override {
        Call c = Call::of(Call::Step);
        c.f = dt;
        push(c);
    }
    void circleAsked(Vec2 centre, float radius, std::uint32_t mask) override {
        Call c = Call::of(Call::Circle);
        c.a = centre;
        c.f = radius;
        c.mask = mask;
        push(c);
    }
    void sweepAsked(Vec2 from, Vec2 to, float radius, std::uint32_t mask) override {
        Call c = Call::of(Call::Sweep);
        c.a = from;
        c.b = to;
        c.f = radius;
        c.mask = mask;
        push(c);
    }

private:
    void push(const Call& c) { calls.push_back(c); }
};

// The first body a moving circle meets, found the way the game's sweep finds it.
class SweepProbe : public b2QueryCallback {
public:
    SweepProbe(const b2CircleShape& circle, b2Vec2 translation, std::uint32_t mask)
        : m_circle(circle), m_translation(translation), m_mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const auto layer = static_cast<unsigned>(fixture->GetUserData().pointer);
        if ((m_mask >> layer & 1u) == 0) return true;
        const b2Transform origin(b2Vec2_zero, b2Rot(0.0f));
        float lambda = 0.0f;
        if (!b2TestOverlap(&m_circle, 0, fixture->GetShape(), 0, origin, fixture->GetBody()->GetTransform())) {
            b2ShapeCastInput in;
            in.proxyA.Set(fixture->GetShape(), 0);
            in.proxyB.Set(&m_circle, 0);
            in.transformA = fixture->GetBody()->GetTransform();
            in.transformB = origin;
            in.translationB = m_translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return true;
            lambda = out.lambda;
        }
        if (!found || lambda < best) best = lambda;
        found = true;
        return true;
    }
    bool found = false;
    float best = 0.0f;

private:
    b2CircleShape m_circle;
    b2Vec2 m_translation;
    std::uint32_t m_mask;
};

// The traced calls replayed into Box2D alone. Plain, every body stays awake, so every pair is
// tested at every step, as Box2D does with sleeping off; with `stillSleep`, a body sleeps
// through a step unless it was made, moved, reshaped or switched on since the last one (a
// fixed body changed wakes them all), which spares the pairs that cannot have changed, as our
// physics layer does. Queries go through Box2D's own broad-phase tree. The frames from
// `first` on are timed; the median frame in milliseconds.
class BareReplay {
public:
    BareReplay(const LayerMatrix& layers, bool stillSleep) : m_layers(layers), m_stillSleep(stillSleep) {
        m_world.SetAllowSleeping(false);
        m_world.SetAutoClearForces(false); // no force is ever applied, so ours never clears them either
    }

    double run(const Trace& trace, std::size_t first) {
        std::vector<double> times;
        std::size_t at = 0;
        for (std::size_t f = 0; f < trace.frameEnds.size(); ++f) {
            const double t0 = seconds();
            if (f < first) bringIn(trace, at, trace.frameEnds[f]);
            else if (m_stillSleep) sparingFrame(trace, at, trace.frameEnds[f]);
            else plainFrame(trace, at, trace.frameEnds[f]);
            at = trace.frameEnds[f];
            if (f >= first) times.push_back(seconds() - t0);
        }
        if (m_found < 0) return 0.0;
        return median(times) * 1e3;
    }

    int contacts() const { return m_world.GetContactCount(); }

private:
    // One function per kind of frame, so an instruction count (callgrind) can tell them apart.
    void apply(const Trace& trace, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) apply(trace.calls[i]);
    }
    // Kept apart (not folded into one by the compiler), so a count names each.
    [[gnu::noinline, gnu::no_icf]] void bringIn(const Trace& t, std::size_t from, std::size_t to) {
        apply(t, from, to);
    }
    [[gnu::noinline, gnu::no_icf]] void plainFrame(const Trace& t, std::size_t from, std::size_t to) {
        apply(t, from, to);
    }
    [[gnu::noinline, gnu::no_icf]] void sparingFrame(const Trace& t, std::size_t from, std::size_t to) {
        apply(t, from, to);
    }

    struct Body {
        b2Body* body = nullptr;
        Vec2 velocity;
        int layer = 0;
        bool woken = false;
    };

    Body& of(BodyId id) { return m_bodies[id]; }

    void wake(Body& b) {
        if (b.body->GetType() == b2_staticBody) {
            m_wakeAll = true;
            return;
        }
        if (!m_stillSleep) return;
        b.body->SetAwake(true);
        if (!b.woken) {
            b.woken = true;
            m_woken.push_back(&b);
        }
    }

    void apply(const Call& c) {
        switch (c.kind) {
        case Call::Create: {
            Body& b = m_bodies[c.id];
            b.body = makeBody(m_world, m_layers, c.def);
            b.layer = c.def.layer;
            wake(b);
            break;
        }
        case Call::Destroy: {
            auto it = m_bodies.find(c.id);
            m_world.DestroyBody(it->second.body);
            if (it->second.woken) m_woken.erase(std::find(m_woken.begin(), m_woken.end(), &it->second));
            m_bodies.erase(it);
            break;
        }
        case Call::Enable: {
            Body& b = of(c.id);
            b.body->SetEnabled(c.on);
            if (c.on) wake(b);
            break;
        }
        case Call::Move: {
            Body& b = of(c.id);
            b.body->SetTransform(b2Vec2(c.a.x, c.a.y), c.f * kDegToRad);
            wake(b);
            break;
        }
        case Call::Velocity: of(c.id).velocity = c.a; break;
        case Call::Reshape: reshape(of(c.id), c.def); break;
        case Call::Relayer: {
            Body& b = of(c.id);
            b.layer = c.def.layer;
            b2Filter filter;
            filter.categoryBits = m_layers.categoryBits(b.layer);
            filter.maskBits = m_layers.maskBits(b.layer);
            b2Fixture* fixture = b.body->GetFixtureList();
            fixture->SetFilterData(filter);
            fixture->GetUserData().pointer = static_cast<std::uintptr_t>(b.layer);
            b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
            wake(b);
            break;
        }
        case Call::Dynamic: {
            Body& b = of(c.id);
            b.body->SetType(c.on ? b2_dynamicBody : b2_staticBody);
            b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
            m_wakeAll = true;
            break;
        }
        case Call::Step: step(c.f); break;
        case Call::Circle: circle(c); break;
        case Call::Sweep: sweep(c); break;
        }
    }

    void reshape(Body& b, const BodyDef& def) {
        b2Fixture* fixture = b.body->GetFixtureList();
        const b2Shape::Type kind = def.shape == ShapeKind::Box ? b2Shape::e_polygon : b2Shape::e_circle;
        if (fixture->GetType() != kind) {
            b.body->DestroyFixture(fixture);
            addFixture(b.body, m_layers, def, b.layer);
        } else {
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fd;
            setShape(fd, box, circle, def);
            if (kind == b2Shape::e_polygon) *static_cast<b2PolygonShape*>(fixture->GetShape()) = box;
            else *static_cast<b2CircleShape*>(fixture->GetShape()) = circle;
            b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
        }
        wake(b);
    }

    // Box2D's own step would move bodies only through its solver; like the game, each one
    // with a velocity is put where it goes, then only contacts are updated.
    void step(float dt) {
        for (auto& [id, b] : m_bodies) {
            if (!b.body->IsEnabled() || (b.velocity.x == 0.0f && b.velocity.y == 0.0f)) continue;
            b.body->SetTransform(b.body->GetPosition() + dt * b2Vec2(b.velocity.x, b.velocity.y), b.body->GetAngle());
            wake(b);
        }
        if (m_stillSleep && m_wakeAll)
            for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
        m_world.Step(0.0f, 1, 1);
        if (m_stillSleep) {
            if (m_wakeAll)
                for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(false);
            for (Body* b : m_woken) {
                if (!m_wakeAll) b->body->SetAwake(false);
                b->woken = false;
            }
        }
        m_woken.clear();
        m_wakeAll = false;
    }

    void circle(const Call& c) { m_found += overlapsCircle(m_world, c.a, std::fabs(c.f), c.mask); }

    void sweep(const Call& c) {
        b2CircleShape shape;
        shape.m_radius = std::fabs(c.f);
        shape.m_p.Set(c.a.x, c.a.y);
        SweepProbe probe(shape, b2Vec2(c.b.x - c.a.x, c.b.y - c.a.y), c.mask);
        b2AABB box;
        box.lowerBound.Set(std::min(c.a.x, c.b.x) - shape.m_radius, std::min(c.a.y, c.b.y) - shape.m_radius);
        box.upperBound.Set(std::max(c.a.x, c.b.x) + shape.m_radius, std::max(c.a.y, c.b.y) + shape.m_radius);
        m_world.QueryAABB(&probe, box);
        m_found += probe.found;
    }

    const LayerMatrix& m_layers;
    bool m_stillSleep;
    b2World m_world{b2Vec2(0.0f, 0.0f)};
    std::unordered_map<BodyId, Body> m_bodies;
    std::vector<Body*> m_woken; // unordered_map keeps its elements where they are
    bool m_wakeAll = false;
    long long m_found = 0;
};

void invulnerableFences(World& world) {
    if (FenceHealth* ours = world.findObjectOfType<FenceHealth>()) ours->health = 1 << 30;
    if (EnemyFenceHealth* theirs = world.findObjectOfType<EnemyFenceHealth>()) theirs->health = 1 << 30;
}

class TwoArmies {
public:
    explicit TwoArmies(PhysicsTrace* trace = nullptr) : m_game(content(), m_store, 7) {
        m_game.world().physics().bodies().setTrace(trace);
        m_game.boot(2); // the first mission opens with its tutorial, which stops the clock
        m_game.runFrames(1);
        GameplayController::instance->EnemyApScore = 0;
        GameplayController::instance->APscore = 0;
        invulnerableFences(m_game.world());
    }

    // Each army in its half of the field, its crews on the high ground behind it.
    void deploy(int perSide, int crewsPerSide) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> ground(-2.2f, 0.2f), high(2.0f, 3.5f), depth(0.0f, 4.0f);
        const struct {
            const char* foot;
            const char* crew;
            float front, way;
        } sides[] = {{"BlueCoat", "BlueGatling", 1.0f, 1.0f}, {"RedCoat", "RedGatling", -1.0f, -1.0f}};
        for (const auto& side : sides) {
            for (int i = 0; i < perSide; ++i) {
                const bool crew = i < crewsPerSide;
                const ObjectTemplate& t = *content().templateNamed(crew ? side.crew : side.foot);
                const float x = side.front + side.way * depth(random);
                GameObject& o = m_game.world().instantiate(t, {x, crew ? high(random) : ground(random), 0.0f});
                o.getComponent<FootSoldier>()->zombieHealth = 1 << 30;
                if (crew) m_crews.push_back(o.getComponent<RangedUnit>());
            }
        }
        m_game.runFrames(1);
        for (RangedUnit* gun : m_crews) gun->cancelInvoke("shootBullet");
    }

    [[gnu::noinline]] void measuredStep() { step(); }

    // One frame of the battle: crews burst in turn, the player keeps 100 shots in the air.
    void step() {
        for (std::size_t i = 0; i < m_crews.size(); ++i)
            if ((m_frame + static_cast<int>(i) * 7) % kBurstEvery == 0) m_crews[i]->shootBullet();
        if (SmartPool* pool = SmartPool::instance.get()) {
            std::uniform_real_distribution<float> angle(-12.0f, 12.0f);
            int out = 0;
            for (const ObjectRef& shot : pool->bullet_Pool) out += shot.get() && shot->activeSelf();
            for (; out < kPlayerShots; ++out)
                pool->SpawnBullet({-7.4f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, angle(m_random), NameWeapon::PISTOL);
        }
        m_game.engine().runFrame();
        ++m_frame;
    }

    int shotsInFlight(bool ofUnits) {
        int n = 0;
        for (GameObject* o : m_game.world().objects()) {
            if (!o->activeInHierarchy() || o->isPendingDestroy()) continue;
            n +=
                ofUnits ? (o->getComponent<ShotDamage>() != nullptr) : (o->getComponent<BulletController>() != nullptr);
        }
        return n;
    }

    World& world() { return m_game.world(); }

private:
    MemoryStore m_store;
    HeadlessGame m_game;
    std::vector<RangedUnit*> m_crews;
    std::mt19937 m_random{3};
    int m_frame = 0;
};

// One playing of the battle, traced: its median frame and what was in the air.
struct BattleRun {
    Trace trace;
    double ms = 0.0;
    int peakUnitShots = 0, sumUnitShots = 0, sumPlayerShots = 0;
    bool stoodStill = false;
};

void playBattle(BattleRun& run) {
    TwoArmies field(&run.trace);
    field.deploy(500, 20);
    for (int i = 0; i < kWarmup; ++i) field.step();
    run.stoodStill = field.world().time().timeScale() == 0.0f;
    run.trace.endFrame(); // all before this is brought in untimed
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        const double t0 = seconds();
        field.measuredStep();
        times.push_back(seconds() - t0);
        run.trace.endFrame();
        const int unitShots = field.shotsInFlight(true);
        run.peakUnitShots = std::max(run.peakUnitShots, unitShots);
        run.sumUnitShots += unitShots;
        run.sumPlayerShots += field.shotsInFlight(false);
    }
    field.world().physics().bodies().setTrace(nullptr);
    run.ms = median(times) * 1e3;
}

// The battle is played three times, each playing followed by its replay, and each side keeps
// its quickest: a shared machine's speed drifts, and a game timed in one stretch held against
// a replay timed in the next would be two machines compared. The battle is the same each time
// (same seeds), which the traces confirm. Under an instruction counter it is played once.
void battleAgainstBareWorld() {
    const int rounds = kCounted ? 1 : 3;
    BattleRun first;
    double ours = 0.0, spared = 0.0;
    for (int r = 0; r < rounds; ++r) {
        BattleRun again;
        BattleRun& run = r == 0 ? first : again;
        playBattle(run);
        if (run.stoodStill) std::printf("(the battle stood still: nothing below is measured)\n");
        if (r > 0 && run.trace.calls.size() != first.trace.calls.size())
            std::printf("(warning: playing %d made %zu physics calls, the first %zu)\n", r + 1, run.trace.calls.size(),
                        first.trace.calls.size());
        BareReplay sparing(content().layers(), true);
        const double replayed = sparing.run(run.trace, 1);
        ours = r == 0 ? run.ms : std::min(ours, run.ms);
        spared = r == 0 ? replayed : std::min(spared, replayed);
    }
    BareReplay plain(content().layers(), false);
    const double bare = kCounted ? 0.0 : plain.run(first.trace, 1);
    std::size_t queries = 0, sweeps = 0;
    for (std::size_t i = first.trace.frameEnds.front(); i < first.trace.calls.size(); ++i) {
        queries += first.trace.calls[i].kind == Call::Circle;
        sweeps += first.trace.calls[i].kind == Call::Sweep;
    }
    const double n = kFrames;
    std::printf("%-28s %9.3f ms  %9.3f ms  %6.2fx  %9.3f ms  %6.2fx   %6.0f  %6.0f   %5.0f (peak %d)  %5.0f\n",
                "500 a side, 20 crews each", ours, bare, ours / bare, spared, ours / spared,
                static_cast<double>(queries) / n, static_cast<double>(sweeps) / n, first.sumUnitShots / n,
                first.peakUnitShots, first.sumPlayerShots / n);
}

// One shot thrown: the template copied (its components, body and sound) and later released,
// against making and destroying the same body in a bare Box2D world.
void shotCopy() {
    MemoryStore store;
    HeadlessGame game(content(), store, 7);
    game.boot(2);
    game.runFrames(1);
    const ObjectTemplate& shot = *content().templateNamed("BlueGatlingShot");
    constexpr int kCopies = 2000;
    std::vector<GameObject*> made;
    made.reserve(kCopies);
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r) {
        const double t0 = seconds();
        for (int i = 0; i < kCopies; ++i)
            made.push_back(&game.world().instantiate(shot, {0.0f, 20.0f + static_cast<float>(i) * 0.01f, 0.0f}));
        runs.push_back((seconds() - t0) / kCopies);
        for (GameObject* o : made) game.world().destroy(*o);
        made.clear();
        game.runFrames(1);
    }
    const double copy = median(runs) * 1e6;

    b2World world(b2Vec2(0.0f, 0.0f));
    BodyDef def;
    def.shape = ShapeKind::Circle;
    def.radius = 0.1f;
    def.dynamic = true;
    def.layer = content().layers().indexOf("BlueShot");
    std::vector<b2Body*> bodies;
    runs.clear();
    for (int r = 0; r < 5; ++r) {
        const double t0 = seconds();
        for (int i = 0; i < kCopies; ++i) {
            def.position = {0.0f, 20.0f + static_cast<float>(i) * 0.01f};
            bodies.push_back(makeBody(world, content().layers(), def));
        }
        runs.push_back((seconds() - t0) / kCopies);
        for (b2Body* b : bodies) world.DestroyBody(b);
        bodies.clear();
    }
    const double body = median(runs) * 1e6;
    std::printf("\nOne shot's template copy: %.2f us; the same body made in a bare Box2D world: %.2f us (%.1fx)\n",
                copy, body, copy / body);
}

// The long war: what stands on the field at one moment. A soldier is a foot controller with
// health left (bombers included, who walk on one); a side's front is its soldier furthest
// forward, or its own fence while it has none.
struct FieldReading {
    int ours = 0, theirs = 0;
    int ourValue = 0; // the AP our standing soldiers cost
    int ourGuns = 0; // Gatling crews among ours
    float ourFront = 0.0f, theirFront = 0.0f;
};

int priceOf(const GameObject& unit) {
    const std::string& name = unit.name(); // a copy is named after its template: RedGatling, BlueCoat...
    for (const TroopFacts& kind : kTroops)
        if (kind.kind != TroopKind::RedCoat && name.ends_with(kind.name)) return kind.price;
    return troopPrice(TroopKind::RedCoat);
}

struct Fences {
    float ours = 0.0f, theirs = 0.0f; // x of each fence
    float middle() const { return 0.5f * (ours + theirs); }
    float half() const { return 0.5f * (theirs - ours); }
};

FieldReading readField(const World& world, const Fences& fences) {
    FieldReading r;
    r.ourFront = fences.ours;
    r.theirFront = fences.theirs;
    for (const GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        const FootSoldier* soldier = o->getComponent<FootSoldier>();
        if (!soldier || soldier->zombieHealth <= 0) continue;
        const float x = o->position().x;
        if (o->getComponent<TeamController>()) {
            ++r.ours;
            r.ourValue += priceOf(*o);
            r.ourGuns += o->name().ends_with("Gatling");
            r.ourFront = std::max(r.ourFront, x);
        } else {
            ++r.theirs;
            r.theirFront = std::min(r.theirFront, x);
        }
    }
    return r;
}

// The war's load, kept steady the way a thermostat keeps a room: once a second it looks at
// the field and decides which side is granted AP, which that side's own seller (our troop
// buttons, their spawn director) then spends at its own pace. A side is granted while it has
// fewer soldiers standing than its quota, by filling its AP up to what the dearest troop costs
// plus a little: never more, so no side saves up a surge. Their quota is twice ours, since our
// troops are the stronger for the same AP. What keeps the front off the fences is a cap on the
// AP our soldiers may stand for: while the front is pushed toward their fence the cap falls,
// toward ours it rises (in proportion, and by its sum over time); inside the middle band the
// war is left to itself. A fixed pair of grants cannot do this: whichever side is a little
// the stronger reaches the other's fence, and there its soldiers cut down the defenders' new
// troops one by one as they arrive.
class GrantThermostat {
public:
    static constexpr int kOurQuota = 8, kTheirQuota = 16;
    static constexpr int kBankFill = 30; // the dearest troop is 25
    static constexpr float kBand = 1.0f; // each way from the middle, in metres
    // AP off our cap for the whole push (the front at their fence), and per second of it.
    static constexpr double kSteady = 30.0, kDrift = 1.0;
    static constexpr double kCapLeast = 10.0, kCapMost = 400.0;

    explicit GrantThermostat(Fences fences) : m_fences(fences) {}

    void tune(const FieldReading& field, GameplayController& level) {
        // Where the two fronts meet, from -1 (at our fence) to +1 (at theirs), past the band.
        const float off = 0.5f * (field.ourFront + field.theirFront) - m_fences.middle();
        const float past = off > kBand ? off - kBand : off < -kBand ? off + kBand : 0.0f;
        const double push = past / m_fences.half();
        m_drift = std::clamp(m_drift - kDrift * push, kCapLeast, kCapMost);
        m_ourCap = std::clamp(m_drift - kSteady * push, kCapLeast, kCapMost);
        if (field.ours < kOurQuota) fill(level.APscore, m_ourCap - field.ourValue);
        if (field.theirs < kTheirQuota) fill(level.EnemyApScore, kBankFill);
    }

private:
    // Raises the bank toward `room`, never past the fill.
    static void fill(int& bank, double room) {
        const int owed = std::min(static_cast<int>(room), kBankFill) - bank;
        if (owed > 0) bank += owed;
    }

    Fences m_fences;
    // Opening high enough that our first troops hold the middle while theirs pour in.
    double m_drift = 100.0, m_ourCap = 100.0;
};

// Hears the war's shots through its physics: a shot in flight sweeps its path once a frame,
// and every shot thrown is a body made on a shot layer.
class ShotCounter : public PhysicsTrace {
public:
    explicit ShotCounter(const LayerMatrix& layers)
        : m_redShot(layers.indexOf("RedShot")), m_blueShot(layers.indexOf("BlueShot")) {}
    void created(BodyId, const BodyDef& def) override {
        ourThrown += def.layer == m_redShot;
        theirThrown += def.layer == m_blueShot;
    }
    void sweepAsked(Vec2, Vec2, float, std::uint32_t) override { ++flightFrames; }
    long long flightFrames = 0, ourThrown = 0, theirThrown = 0;

private:
    int m_redShot, m_blueShot;
};

struct Census {
    int objects = 0;
    int active = 0;
};

Census censusOf(const World& world) {
    Census c;
    c.objects = static_cast<int>(world.objects().size());
    for (const GameObject* o : world.objects()) c.active += o->activeInHierarchy() ? 1 : 0;
    return c;
}

[[gnu::noinline]] void warFrame(Engine& engine) { engine.runFrame(); }
[[gnu::noinline]] void fifthMinuteFrame(Engine& engine) { engine.runFrame(); }
[[gnu::noinline]] void lastMinuteFrame(Engine& engine) { engine.runFrame(); }

struct WarMinute {
    double frame = 0.0; // median, microseconds
    double soldiers = 0.0, shots = 0.0; // standing and in flight, the minute's means
    long long ourThrown = 0, theirThrown = 0;
    Census census;
};

struct War {
    std::vector<WarMinute> minutes;
    float closestToTheirs = 1e9f, closestToOurs = 1e9f; // the fronts' nearest approach, from minute 5 on
    bool stoodStill = false;
};

constexpr int kWarMinutes = 30;
constexpr int kFilling = 4; // minutes before the baseline minute, while the field fills
constexpr int kOurGuns = 3; // Gatling crews our seller keeps standing, whose bursts are most of our shots

// War mode 3 for 30 minutes of game time, both fences unbreakable, the grants set by the
// thermostat. Our troops are sent by pressing one of the seller's buttons a second: a Gatling
// crew while fewer than three stand, else its shooting kinds and the foot soldier in turn (the
// armoured men and bombers, who break through a line or blow a hole in it, are left out: they
// make the war lurch); theirs by the scene's own director, all five kinds.
War fightWar(std::uint64_t seed) {
    MemoryStore store;
    HeadlessGame game(content(), store, seed);
    game.boot(35);
    game.runFrames(1);
    ShotCounter shots(content().layers());
    game.world().physics().bodies().setTrace(&shots);
    GameplayController& level = *GameplayController::instance.get();
    // The thermostat is the war's only grant: the scene's own minute grant would give both
    // sides the same, which no steady war can be fought on.
    level.ApAmountAfterTime = level.EnemyAmountAfterTime = 0;
    level.APscore = level.EnemyApScore = 0;
    if (GameManager* progress = GameManager::instance.get())
        progress->ArmouredLock = progress->CannoneerLock = progress->BoomerLock = progress->GatlingLock = 1;
    void (SmartPool::*buy[])() = {&SmartPool::spawnGatling, &SmartPool::spawnCannoneer, &SmartPool::spawnRedCoat};
    Fences fences;
    if (const FenceHealth* ours = game.world().findObjectOfType<FenceHealth>())
        fences.ours = ours->gameObject().position().x;
    if (const EnemyFenceHealth* theirs = game.world().findObjectOfType<EnemyFenceHealth>())
        fences.theirs = theirs->gameObject().position().x;
    GrantThermostat thermostat(fences);
    Engine& engine = game.engine();
    War war;
    int second = 0;
    for (int index = 0; index < kWarMinutes; ++index) {
        void (*frame)(Engine&) = index == kFilling          ? fifthMinuteFrame
                                 : index == kWarMinutes - 1 ? lastMinuteFrame
                                                            : warFrame;
        WarMinute m;
        std::vector<double> times;
        const long long flights = shots.flightFrames, ourThrown = shots.ourThrown, theirThrown = shots.theirThrown;
        for (int f = 0; f < 3600; ++f) {
            invulnerableFences(game.world());
            if (f % 60 == 0) {
                const FieldReading field = readField(game.world(), fences);
                thermostat.tune(field, level);
                if (SmartPool* pool = SmartPool::instance.get()) {
                    if (field.ourGuns < kOurGuns) pool->spawnGatling();
                    else (pool->*buy[second % std::size(buy)])();
                }
                ++second;
                m.soldiers += field.ours + field.theirs;
                if (index >= kFilling) {
                    war.closestToTheirs = std::min(war.closestToTheirs, fences.theirs - field.ourFront);
                    war.closestToOurs = std::min(war.closestToOurs, field.theirFront - fences.ours);
                }
            }
            const double t0 = seconds();
            frame(engine);
            times.push_back(seconds() - t0);
        }
        m.frame = median(times) * 1e6;
        m.soldiers /= 60.0;
        m.shots = static_cast<double>(shots.flightFrames - flights) / 3600.0;
        m.ourThrown = shots.ourThrown - ourThrown;
        m.theirThrown = shots.theirThrown - theirThrown;
        m.census = censusOf(game.world());
        war.minutes.push_back(m);
        if (game.world().time().timeScale() == 0.0f) war.stoodStill = true;
    }
    game.world().physics().bodies().setTrace(nullptr);
    return war;
}

// The furthest a minute from the baseline on strays from it, either way, as a fraction.
template <class Of> double strayFrom(const War& war, Of of) {
    const double base = of(war.minutes[kFilling]);
    double worst = 0.0;
    for (std::size_t i = kFilling; i < war.minutes.size(); ++i)
        worst = std::max(worst, std::fabs(of(war.minutes[i]) / base - 1.0));
    return worst;
}

// How much the minutes from the baseline on differ among themselves: their standard deviation
// over their mean. A band of 30 % either way of one of those minutes holds on 60 seeds only
// when this is about 5 % or less (at 7 % it fails on some seed nearly always), since the
// baseline minute is as noisy as the rest.
template <class Of> double spreadOf(const War& war, Of of) {
    double sum = 0.0, squares = 0.0;
    const auto n = static_cast<double>(war.minutes.size() - kFilling);
    for (std::size_t i = kFilling; i < war.minutes.size(); ++i) {
        const double v = of(war.minutes[i]);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    return mean > 0.0 ? std::sqrt(std::max(0.0, squares / n - mean * mean)) / mean : 0.0;
}

// The frame at minute 30 against the frame at minute 5 of the same war, the field held to the
// same load meanwhile. Further seeds (other draws of the same war) print one line each.
void longWar(const std::vector<std::uint64_t>& seeds) {
    std::printf("\n30 minutes of war on war mode 3, fences unbreakable, both sides' grants set each second from the"
                " field\n(target: soldiers standing and shots in flight within 30%% of minute 5's every minute;"
                " minute 30's frame at most 1.2x minute 5's)\n");
    std::printf("baseline: minute 5 of the same war (minutes 1-4 fill the field); the soldiers and shots stray columns"
                " show it is the same work\n");
    const auto soldiers = [](const WarMinute& m) { return m.soldiers; };
    const auto inFlight = [](const WarMinute& m) { return m.shots; };
    const auto thrown = [](const WarMinute& m) { return static_cast<double>(m.ourThrown + m.theirThrown); };
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        const War war = fightWar(seeds[s]);
        if (war.stoodStill) std::printf("(the war stood still: nothing below is measured)\n");
        const WarMinute& fifth = war.minutes[kFilling];
        const WarMinute& last = war.minutes.back();
        if (s == 0) {
            std::printf("seed %-5llu %10s  %8s  %6s  %13s  %8s  %8s\n", static_cast<unsigned long long>(seeds[s]),
                        "frame", "soldiers", "shots", "thrown (ours/theirs)", "objects", "active");
            for (int i = kFilling; i < kWarMinutes; i += 5) {
                const WarMinute& m = war.minutes[static_cast<std::size_t>(i)];
                std::printf("minute %-3d %7.2f us  %8.1f  %6.2f  %6lld/%-6lld  %8d  %8d\n", i + 1, m.frame, m.soldiers,
                            m.shots, m.ourThrown, m.theirThrown, m.census.objects, m.census.active);
            }
            std::printf("(soldiers standing and shots in flight are the minute's means, objects and active at its"
                        " end)\n");
            std::printf("%-8s %6s  %7s  %7s  %7s  %22s  %16s  %13s  %6s\n", "", "ratio", "soldiers", "shots", "thrown",
                        "stray (worst)", "nearest a fence", "spread", "flight");
        }
        double flying = 0.0, thrownSince = 0.0;
        for (std::size_t i = kFilling; i < war.minutes.size(); ++i) {
            flying += war.minutes[i].shots * 3600.0;
            thrownSince += thrown(war.minutes[i]);
        }
        std::printf("seed %-3llu %6.2fx  %7.1f  %7.2f  %7.0f  %6.0f%% %6.0f%% %6.0f%%  %7.1f m %6.1f m  %5.0f%% "
                    "%5.0f%%  %6.2f\n",
                    static_cast<unsigned long long>(seeds[s]), last.frame / fifth.frame, fifth.soldiers, fifth.shots,
                    thrown(fifth), strayFrom(war, soldiers) * 100.0, strayFrom(war, inFlight) * 100.0,
                    strayFrom(war, thrown) * 100.0, war.closestToTheirs, war.closestToOurs,
                    spreadOf(war, inFlight) * 100.0, spreadOf(war, thrown) * 100.0,
                    thrownSince > 0.0 ? flying / thrownSince : 0.0);
    }
    std::printf(
        "(ratio: minute 30's frame against minute 5's; soldiers, shots in flight and shots thrown: minute 5's;"
        " stray: the furthest any later minute is\n from minute 5, in the same three; nearest a fence: how close"
        " our front came to their fence and theirs to ours, from minute 5 on;\n spread: the minutes' standard"
        " deviation over their mean from minute 5 on, shots in flight and thrown; a 30%% band about one minute"
        " holds\n on 60 seeds only at a spread of about 5%% or less; flight: frames a shot thrown flies, on "
        "average)\n");
}

} // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    // `war` may be followed by the seeds to fight it on; otherwise a number after the part is
    // the count of battle frames, for a run under an instruction counter.
    std::vector<std::uint64_t> warSeeds;
    if (only == "war")
        for (int i = 2; i < argc; ++i) warSeeds.push_back(std::strtoull(argv[i], nullptr, 10));
    if (warSeeds.empty()) warSeeds.push_back(7);
    if (argc > 2 && only != "war") {
        kFrames = std::max(1, std::atoi(argv[2]));
        kCounted = true;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("A battle frame with ranged troops against the same physics work in a bare Box2D world"
                " (target: 4x or less of the still-spared world)\n");
    std::printf("baseline: every physics call the battle made, traced and replayed call for call into bare Box2D,"
                " the same work\nbecause it is the same bodies, moves, queries and sweeps without the game's logic\n");
    std::printf("%-28s %12s  %12s  %7s  %12s  %7s   %6s  %6s   %13s  %5s\n", "battle", "game frame", "bare Box2D",
                "ratio", "still spared", "ratio", "query", "sweep", "unit shots", "player");
    if (only.empty() || only == "battle") battleAgainstBareWorld();
    if (only.empty() || only == "copy") shotCopy();
    if (only.empty() || only == "war") longWar(warSeeds);
    return 0;
}
