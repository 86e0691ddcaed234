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
#include "core/tag_manager.h"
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

// The fences of the long war cannot fall, so a soldier who reaches the other side's fence
// would stand there for good, and the side that wins the field would pile up at it without
// end (it does: 239 soldiers by minute 30, all at the player's fence), a battle play never
// reaches, since a fence under a growing crowd falls. So every second, a soldier found
// fighting a fence part is struck down there, through the game's own damage: the field is
// fought over for the whole war, and the fallen stay behind as the game keeps them.
void strikeDownAtTheFences(World& world) {
    static std::vector<FootSoldier*> struck;
    struck.clear();
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        FootSoldier* soldier = o->getComponent<FootSoldier>();
        if (!soldier || soldier->zombieHealth <= 0 || !soldier->isAttacking()) continue;
        const GameObject* goal = soldier->targetTransform.get();
        if (goal && (goal->compareTag(TagManager::FENCE_TAG) || goal->compareTag(TagManager::ENEMY_FENCE)))
            struck.push_back(soldier);
    }
    for (FootSoldier* soldier : struck) soldier->DealDamage(soldier->zombieHealth);
}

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

// What one minute of the war fought: soldiers standing and shots in flight, counted once a
// second and averaged, so the minutes held against each other can be seen to do the same work.
struct Fighting {
    double soldiers = 0.0;
    double shots = 0.0;
    void count(const World& world) {
        for (const GameObject* o : world.objects()) {
            if (!o->activeInHierarchy()) continue;
            const FootSoldier* soldier = o->getComponent<FootSoldier>();
            soldiers += soldier && soldier->zombieHealth > 0 ? 1.0 : 0.0;
            shots += o->getComponent<ShotDamage>() ? 1.0 : 0.0;
        }
    }
};

[[gnu::noinline]] void warFrame(Engine& engine) { engine.runFrame(); }
[[gnu::noinline]] void firstMinuteFrame(Engine& engine) { engine.runFrame(); }
[[gnu::noinline]] void lastMinuteFrame(Engine& engine) { engine.runFrame(); }
[[gnu::noinline]] void clearedFrame(Engine& engine) { engine.runFrame(); }

// War mode with every kind on both sides spawning for 30 minutes of game time; the battle
// never ends. The frame at minute 30 is held against the frame at minute 1.
void longWar() {
    MemoryStore store;
    HeadlessGame game(content(), store, 7);
    game.boot(35);
    game.runFrames(1);
    GameplayController& level = *GameplayController::instance.get();
    level.EnemyAmountAfterTime = 60;
    level.ApAmountAfterTime = 60;
    // The first grant falls due only after a minute, which would leave the first minute an
    // empty field: both sides open with one grant instead of the set-up's AP, so the first
    // minute is fought like every other.
    level.EnemyApScore = level.EnemyAmountAfterTime;
    level.APscore = level.ApAmountAfterTime;
    if (GameManager* progress = GameManager::instance.get())
        progress->ArmouredLock = progress->CannoneerLock = progress->BoomerLock = progress->GatlingLock = 1;
    void (SmartPool::*buy[])() = {&SmartPool::spawnGatling, &SmartPool::spawnArmoured, &SmartPool::spawnCannoneer,
                                  &SmartPool::spawnSuicide, &SmartPool::spawnRedCoat};
    struct Minute {
        double frame = 0.0, mean = 0.0;
        Fighting fought;
        Census census;
    };
    // The first, the last and the cleared minute run their frames through functions of their
    // own, so an instruction count (callgrind) can tell them apart.
    Engine& engine = game.engine();
    const auto minute = [&](int index) {
        void (*frame)(Engine&) = index == 0    ? firstMinuteFrame
                                 : index == 29 ? lastMinuteFrame
                                 : index == 30 ? clearedFrame
                                               : warFrame;
        Minute m;
        std::vector<double> times;
        const int frames = 60 * 60;
        for (int f = 0; f < frames; ++f) {
            invulnerableFences(game.world());
            if (f % 60 == 0) {
                strikeDownAtTheFences(game.world());
                if (SmartPool* pool = SmartPool::instance.get()) (pool->*buy[(index * 60 + f / 60) % 5])();
            }
            if (f % 60 == 30) m.fought.count(game.world());
            const double t0 = seconds();
            frame(engine);
            times.push_back(seconds() - t0);
        }
        double sum = 0.0;
        for (double t : times) sum += t;
        m.mean = sum / static_cast<double>(times.size()) * 1e6;
        m.frame = median(times) * 1e6;
        m.fought.soldiers /= 60.0;
        m.fought.shots /= 60.0;
        m.census = censusOf(game.world());
        return m;
    };
    const Minute first = minute(0);
    const double clock1 = game.world().time().now();
    if (game.world().time().timeScale() == 0.0f) std::printf("(the war stood still in its first minute)\n");
    Minute last;
    for (int m = 1; m < 30; ++m) last = minute(m);
    const double clock30 = game.world().time().now();
    // The same battle with what it left behind (the fallen, spent effects) taken away: what
    // the kept objects themselves cost a frame.
    std::vector<GameObject*> leftBehind;
    for (GameObject* o : game.world().objects())
        if (!o->parent() && !o->activeSelf()) leftBehind.push_back(o);
    for (GameObject* o : leftBehind) game.world().destroy(*o);
    game.runFrames(1);
    const Census clearedAtStart = censusOf(game.world());
    const Minute cleared = minute(30);
    std::printf("\n30 minutes of war, every kind on both sides (target: minute 30 at most 1.2x minute 1)\n");
    std::printf(
        "baseline: minute 1 of the same war; the soldiers and shots columns show how far it is the same work\n");
    std::printf("%-10s %10s  %10s  %8s  %8s  %8s  %6s  %8s\n", "", "frame", "mean", "objects", "active", "soldiers",
                "shots", "clock");
    const auto row = [](const char* name, const Minute& m, const Census& at, double clock) {
        std::printf("%-10s %7.2f us  %7.2f us  %8d  %8d  %8.1f  %6.1f  %6.0f s\n", name, m.frame, m.mean, at.objects,
                    at.active, m.fought.soldiers, m.fought.shots, clock);
    };
    row("minute 1", first, first.census, clock1);
    row("minute 30", last, last.census, clock30);
    row("cleared", cleared, clearedAtStart, clock30 + 60.0);
    std::printf("(objects and active at the end of the minute, the cleared one at its start; soldiers standing and"
                " shots in flight are the minute's means)\n");
    std::printf("%-10s %7.2fx  (minute 30 against minute 1); %.2fx (kept objects' share at minute 30)\n", "ratio",
                last.frame / first.frame, last.frame / cleared.frame);
}

} // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (argc > 2) {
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
    if (only.empty() || only == "war") longWar();
    return 0;
}
