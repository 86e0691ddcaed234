// What the ranged troops cost. A battle of two armies, 500 a side with 20 Gatling crews each
// bursting and 100 player shots in flight, is held against the same physics work in a bare
// Box2D world: the same volumes (shots appear and go as they do in the game), moved where the
// battle put them, the same circle queries and the same swept shots, stepped the way the game
// steps it. Also here: the cost of one shot's copy, and a long war whose frame must not grow.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/headless_game.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "physics_replay.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "pools/bullet_controller.h"
#include "pools/shot_damage.h"
#include "pools/smart_pool.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/foot_soldier.h"
#include "units/ranged_unit.h"
#include "units/zombie_damage.h"

using namespace palisade;
using namespace palisade::bench;

namespace {

constexpr int kWarmup = 120;
constexpr int kFrames = 600;
constexpr int kBurstEvery = 180; // frames between one crew's bursts

const ContentLibrary& content() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerGameTypes(t);
        return t;
    }();
    static const ContentLibrary library(types, PALISADE_TEST_CONTENT_DIR);
    return library;
}

struct Sweep {
    Vec2 from, to;
    float radius;
    std::uint32_t mask;
};

// What the physics saw, frame by frame, with volumes that come and go.
struct LiveRecording {
    std::vector<BodyDef> volumes; // in order of first sighting
    struct Frame {
        std::vector<int> born; // volumes first seen this frame
        std::vector<int> gone; // volumes seen last frame whose object is destroyed
        std::vector<int> asleep; // volumes seen last frame whose object is switched off
        std::vector<int> woken; // volumes switched off before and on again
        std::vector<std::pair<int, Vec2>> placements;
        std::vector<Query> queries;
        std::vector<Sweep> sweeps;
    };
    std::vector<Frame> frames;
};

std::uint64_t handleKey(const GameObject& o) {
    return static_cast<std::uint64_t>(o.handle().generation) << 32 | o.handle().index;
}

class Recorder {
public:
    void frame(World& world, LiveRecording& rec) {
        LiveRecording::Frame& f = rec.frames.emplace_back();
        std::map<std::uint64_t, int> seen;
        for (GameObject* o : world.objects()) {
            const bool on = o->activeInHierarchy() && !o->isPendingDestroy();
            for (Collider* c : o->getComponents<Collider>()) {
                if (!on || !c->isActiveAndEnabled()) continue;
                auto it = m_index.find(c->key());
                if (it == m_index.end()) {
                    it = m_index.emplace(c->key(), static_cast<int>(rec.volumes.size())).first;
                    const Vec3 s = o->lossyScale();
                    BodyDef def;
                    def.userData = rec.volumes.size() + 1;
                    def.position = xy(o->position());
                    def.shape = c->shapeKind();
                    def.size = c->scaledSize(s);
                    def.radius = c->scaledRadius(s);
                    def.offset = {c->offset.x * s.x, c->offset.y * s.y};
                    def.layer = o->layer();
                    def.dynamic = moves(*o);
                    rec.volumes.push_back(def);
                    f.born.push_back(it->second);
                } else if (!m_live.count(c->key())) f.woken.push_back(it->second);
                seen.emplace(c->key(), it->second);
                m_owner[c->key()] = o->handle();
                f.placements.push_back({it->second, xy(o->position())});
            }
            if (!on) continue;
            if (const auto* d = o->getComponent<ZombieDamage>())
                f.queries.push_back({xy(o->position()), d->radius, d->collisionLayer.bits});
            if (const auto* b = o->getComponent<BulletController>())
                f.queries.push_back({xy(o->position()), b->radius, b->collisionLayer.bits});
            if (const auto* s = o->getComponent<ShotDamage>()) {
                const Vec2 to = xy(o->position());
                auto last = m_lastShot.find(handleKey(*o));
                const Vec2 from = last == m_lastShot.end() ? to : last->second;
                f.sweeps.push_back({from, to, s->radius, s->collisionLayer.bits});
                m_shotsNow[handleKey(*o)] = to;
            }
        }
        for (const auto& [key, index] : m_live) {
            if (seen.count(key)) continue;
            const GameObject* o = world.get(m_owner[key]);
            if (!o || o->isPendingDestroy()) f.gone.push_back(index);
            else f.asleep.push_back(index);
        }
        m_live = std::move(seen);
        m_lastShot.swap(m_shotsNow);
        m_shotsNow.clear();
    }

private:
    std::map<std::uint64_t, int> m_index, m_live;
    std::map<std::uint64_t, ObjectHandle> m_owner;
    std::map<std::uint64_t, Vec2> m_lastShot, m_shotsNow;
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

b2Body* makeBody(b2World& world, const LayerMatrix& layers, const BodyDef& def) {
    b2BodyDef bd;
    bd.type = def.dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position.Set(def.position.x, def.position.y);
    bd.gravityScale = 0.0f;
    bd.fixedRotation = true;
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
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
    fd.isSensor = true;
    fd.filter.categoryBits = layers.categoryBits(def.layer);
    fd.filter.maskBits = layers.maskBits(def.layer);
    fd.userData.pointer = static_cast<std::uintptr_t>(def.layer);
    body->CreateFixture(&fd);
    return body;
}

// The recording replayed into Box2D alone; the median frame in milliseconds. Plain, every pair
// is tested at every step; with `stillSleep`, a body that was not moved, made or switched on
// in a frame sleeps through its step (a fixed body moved wakes them all), which spares the
// pairs that cannot have changed, as our physics layer does.
double replay(const LayerMatrix& layers, const LiveRecording& rec, bool stillSleep) {
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetAllowSleeping(false);
    std::vector<b2Body*> bodies(rec.volumes.size(), nullptr);
    std::vector<double> times;
    long long found = 0;
    std::vector<b2Body*> woken;
    for (const LiveRecording::Frame& f : rec.frames) {
        const double t0 = seconds();
        bool wakeAll = false;
        for (int i : f.gone) {
            world.DestroyBody(bodies[static_cast<std::size_t>(i)]);
            bodies[static_cast<std::size_t>(i)] = nullptr;
        }
        for (int i : f.born)
            bodies[static_cast<std::size_t>(i)] = makeBody(world, layers, rec.volumes[static_cast<std::size_t>(i)]);
        for (const auto& [i, p] : f.placements) {
            b2Body* body = bodies[static_cast<std::size_t>(i)];
            if (p.x == body->GetPosition().x && p.y == body->GetPosition().y) continue;
            body->SetTransform(b2Vec2(p.x, p.y), 0.0f);
            if (body->GetType() == b2_staticBody) wakeAll = true;
            else woken.push_back(body);
        }
        for (const Query& q : f.queries) {
            b2CircleShape circle;
            circle.m_radius = q.radius;
            circle.m_p.Set(q.centre.x, q.centre.y);
            CircleProbe probe(circle, q.mask);
            b2AABB box;
            box.lowerBound.Set(q.centre.x - q.radius, q.centre.y - q.radius);
            box.upperBound.Set(q.centre.x + q.radius, q.centre.y + q.radius);
            world.QueryAABB(&probe, box);
            found += probe.found;
        }
        for (const Sweep& s : f.sweeps) {
            b2CircleShape circle;
            circle.m_radius = s.radius;
            circle.m_p.Set(s.from.x, s.from.y);
            SweepProbe probe(circle, b2Vec2(s.to.x - s.from.x, s.to.y - s.from.y), s.mask);
            b2AABB box;
            box.lowerBound.Set(std::min(s.from.x, s.to.x) - s.radius, std::min(s.from.y, s.to.y) - s.radius);
            box.upperBound.Set(std::max(s.from.x, s.to.x) + s.radius, std::max(s.from.y, s.to.y) + s.radius);
            world.QueryAABB(&probe, box);
            found += probe.found;
        }
        if (stillSleep) {
            if (wakeAll)
                for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
            else
                for (b2Body* b : woken) b->SetAwake(true);
        }
        world.Step(0.0f, 1, 1);
        if (stillSleep)
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(false);
        woken.clear();
        times.push_back(seconds() - t0);
    }
    times.erase(times.begin()); // the first frame only brings every volume in
    if (found < 0) return 0.0;
    return median(times) * 1e3;
}

void invulnerableFences(World& world) {
    if (FenceHealth* ours = world.findObjectOfType<FenceHealth>()) ours->health = 1 << 30;
    if (EnemyFenceHealth* theirs = world.findObjectOfType<EnemyFenceHealth>()) theirs->health = 1 << 30;
}

class TwoArmies {
public:
    TwoArmies() : m_game(content(), m_store, 7) {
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

    // One frame of the battle: crews burst in turn, the player keeps his shots in the air.
    void step() {
        for (std::size_t i = 0; i < m_crews.size(); ++i)
            if ((m_frame + static_cast<int>(i) * 7) % kBurstEvery == 0) m_crews[i]->shootBullet();
        if (SmartPool* pool = SmartPool::instance.get()) {
            std::uniform_real_distribution<float> angle(-12.0f, 12.0f);
            for (int i = 0; i < 4; ++i)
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

void battleAgainstBareWorld() {
    TwoArmies field;
    field.deploy(500, 20);
    for (int i = 0; i < kWarmup; ++i) field.step();
    if (field.world().time().timeScale() == 0.0f) std::printf("(the battle stood still: nothing below is measured)\n");
    LiveRecording rec;
    Recorder recorder;
    recorder.frame(field.world(), rec);
    std::vector<double> times;
    int peakUnitShots = 0, sumUnitShots = 0, sumPlayerShots = 0;
    for (int i = 0; i < kFrames; ++i) {
        const double t0 = seconds();
        field.step();
        times.push_back(seconds() - t0);
        recorder.frame(field.world(), rec);
        const int unitShots = field.shotsInFlight(true);
        peakUnitShots = std::max(peakUnitShots, unitShots);
        sumUnitShots += unitShots;
        sumPlayerShots += field.shotsInFlight(false);
    }
    const double ours = median(times) * 1e3;
    const double bare = replay(content().layers(), rec, false);
    const double spared = replay(content().layers(), rec, true);
    std::size_t queries = 0, sweeps = 0;
    for (std::size_t i = 1; i < rec.frames.size(); ++i) {
        const LiveRecording::Frame& f = rec.frames[i];
        queries += f.queries.size();
        sweeps += f.sweeps.size();
    }
    const double n = static_cast<double>(rec.frames.size() - 1);
    std::printf("%-28s %9.3f ms  %9.3f ms  %6.2fx  %9.3f ms  %6.2fx   %6.0f  %6.0f   %5.0f (peak %d)  %5.0f\n",
                "500 a side, 20 crews each", ours, bare, ours / bare, spared, ours / spared,
                static_cast<double>(queries) / n, static_cast<double>(sweeps) / n, sumUnitShots / n, peakUnitShots,
                sumPlayerShots / n);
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
    if (GameManager* progress = GameManager::instance.get())
        progress->ArmouredLock = progress->CannoneerLock = progress->BoomerLock = progress->GatlingLock = 1;
    void (SmartPool::*buy[])() = {&SmartPool::spawnGatling, &SmartPool::spawnArmoured, &SmartPool::spawnCannoneer,
                                  &SmartPool::spawnSuicide, &SmartPool::spawnRedCoat};
    const auto minute = [&](int index) {
        std::vector<double> times;
        const int frames = 60 * 60;
        for (int f = 0; f < frames; ++f) {
            invulnerableFences(game.world());
            if (f % 60 == 0)
                if (SmartPool* pool = SmartPool::instance.get()) (pool->*buy[(index * 60 + f / 60) % 5])();
            const double t0 = seconds();
            game.engine().runFrame();
            times.push_back(seconds() - t0);
        }
        return median(times) * 1e3;
    };
    const auto census = [&](int& all, int& active) {
        all = static_cast<int>(game.world().objects().size());
        active = 0;
        for (GameObject* o : game.world().objects()) active += o->activeInHierarchy() ? 1 : 0;
    };
    const double first = minute(0);
    int all1 = 0, active1 = 0;
    census(all1, active1);
    double last = 0.0;
    for (int m = 1; m < 30; ++m) last = minute(m);
    int all30 = 0, active30 = 0;
    census(all30, active30);
    // The same battle with what it left behind (the fallen, spent effects) taken away: what
    // the kept objects themselves cost a frame.
    std::vector<GameObject*> leftBehind;
    for (GameObject* o : game.world().objects())
        if (!o->parent() && !o->activeSelf()) leftBehind.push_back(o);
    for (GameObject* o : leftBehind) game.world().destroy(*o);
    game.runFrames(1);
    int allCleared = 0, activeCleared = 0;
    census(allCleared, activeCleared);
    const double cleared = minute(30);
    std::printf("\n30 minutes of war, every kind on both sides (target: minute 30 at most 1.2x minute 1)\n");
    std::printf("%-10s %10s  %8s  %8s\n", "", "frame", "objects", "active");
    std::printf("%-10s %7.3f ms  %8d  %8d\n", "minute 1", first, all1, active1);
    std::printf("%-10s %7.3f ms  %8d  %8d\n", "minute 30", last, all30, active30);
    std::printf("%-10s %7.3f ms  %8d  %8d   (the next minute, what the battle left behind taken away)\n", "cleared",
                cleared, allCleared, activeCleared);
    std::printf("%-10s %7.2fx  (minute 30 against minute 1); %.2fx (kept objects' share at minute 30)\n", "ratio",
                last / first, last / cleared);
}

} // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("A battle frame with ranged troops against the same physics work in a bare Box2D world"
                " (target 1.5x or less)\n");
    std::printf("%-28s %12s  %12s  %7s  %12s  %7s   %6s  %6s   %13s  %5s\n", "battle", "game frame", "bare Box2D",
                "ratio", "still spared", "ratio", "query", "sweep", "unit shots", "player");
    if (only.empty() || only == "battle") battleAgainstBareWorld();
    if (only.empty() || only == "copy") shotCopy();
    if (only.empty() || only == "war") longWar();
    return 0;
}
