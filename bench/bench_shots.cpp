// A crowded battle frame: 500 units of each side fighting across the field while the player
// keeps 100 shots in flight, run by the engine with every game component. Side by side, the
// motion that battle asked of the physics (the same volumes moved the same way, the same
// circle queries) is replayed into a bare Box2D world stepped the way the game steps it
// (contacts only, no solver), and into our own physics layer alone; the ratios are what the
// game costs on top. Also counts what the shots allocate while they fly.
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "physics_replay.h"
#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/headless/scripted_rewarded_video.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/time/random.h"
#include "player/melee_weapon_damage.h"
#include "pools/enemy_smartpool.h"
#include "pools/smart_pool.h"
#include "shipped_content.h"
#include "units/bullet_controller.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"
#include "units/zombie_damage.h"

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Every allocation is counted; new and delete are malloc and free underneath, which the
// compiler cannot see across the replaced operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using namespace palisade;
using namespace palisade::bench;

namespace {

constexpr int kUnitsPerSide = 500;
constexpr int kShots = 100;
constexpr int kWarmup = 600;
constexpr int kFrames = 600;

struct Run {
    double medianMs = 0.0;
    double allocationsPerFrame = 0.0;
};

class Battle {
public:
    explicit Battle(const ContentLibrary& content)
        : m_engine(content, EngineBackends{m_audio, m_input, m_ads, m_shell, m_store}, 7) {
        m_store.setInt("lvl1completed", 1); // past the first battle's tutorial, which stops the clock
        m_engine.loadSceneNow(0);
        m_engine.loadSceneNow(1);
        m_engine.runFrame();
        m_pool = SmartPool::instance.get();
        // No reinforcements, and fences that outlast the run: the battle the benchmark places
        // goes on unchanged for the whole measurement.
        if (EnemySmartpool* director = EnemySmartpool::instance.get()) director->gameObject().setActive(false);
        World& world = m_engine.world();
        if (FenceHealth* ours = world.findObjectOfType<FenceHealth>()) ours->health = 1 << 30;
        if (EnemyFenceHealth* theirs = world.findObjectOfType<EnemyFenceHealth>()) theirs->health = 1 << 30;
    }

    void addUnits(const ContentLibrary& content, Random& random) {
        World& world = m_engine.world();
        const ObjectTemplate& blue = *content.templateNamed("BlueCoat");
        const ObjectTemplate& red = *content.templateNamed("RedCoat");
        for (int i = 0; i < 2 * kUnitsPerSide; ++i) {
            const Vec3 at{random.range(-6.0f, 7.0f), random.range(-2.2f, 0.2f), 0.0f};
            GameObject& o = world.instantiate(i % 2 ? blue : red, at);
            // Nobody falls: the crowd stays the same size for the whole measurement.
            if (auto* z = o.getComponent<ZombieController>()) z->zombieHealth = 1 << 30;
            if (auto* t = o.getComponent<TeamController>()) t->zombieHealth = 1 << 30;
        }
        m_engine.runFrame();
    }

    Run measure(int shots, Random& random, Recording* rec = nullptr) {
        for (int i = 0; i < kWarmup; ++i) {
            topUp(shots, random);
            m_engine.runFrame();
        }
        if (rec) startRecording(*rec);
        std::vector<double> times;
        times.reserve(kFrames);
        const long long before = g_allocations.load();
        long long recorded = 0;
        for (int i = 0; i < kFrames; ++i) {
            topUp(shots, random);
            const long long a = g_allocations.load();
            if (rec) recordShots(*rec);
            recorded += g_allocations.load() - a;
            const double t0 = seconds();
            m_engine.runFrame();
            times.push_back(seconds() - t0);
            const long long b = g_allocations.load();
            if (rec) record(*rec);
            recorded += g_allocations.load() - b;
        }
        const long long made = g_allocations.load() - before - recorded;
        if (m_engine.time().timeScale() != 1.0f || !SmartPool::instance)
            std::printf("warning: the battle ended during the measurement\n");
        return {median(times) * 1e3, static_cast<double>(made) / kFrames};
    }

private:
    // Keeps `count` shots in the air, each leaving the muzzle at its own angle.
    void topUp(int count, Random& random) {
        int out = 0;
        for (const ObjectRef& shot : m_pool->bullet_Pool) out += shot.get() && shot->activeSelf();
        for (; out < count; ++out)
            m_pool->SpawnBullet({-7.0f, -0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, random.range(-12.0f, 12.0f),
                                NameWeapon::PISTOL);
    }

    void startRecording(Recording& rec) {
        m_colliders.clear();
        for (GameObject* o : m_engine.world().objects())
            for (Collider* c : o->getComponents<Collider>()) m_colliders.push_back(c);
        recordVolumes(m_colliders, rec);
    }

    // Every shot in the air at a frame's start asks its reach query, even one a contact of
    // that frame retires first: the bare world is given at least the battle's queries.
    void recordShots(Recording& rec) {
        rec.queries.emplace_back();
        for (const ObjectRef& shot : m_pool->bullet_Pool) {
            const GameObject* o = shot.get();
            if (!o || !o->activeInHierarchy()) continue;
            const auto* b = o->getComponent<BulletController>();
            rec.queries.back().push_back({xy(o->position()), b->radius, b->collisionLayer.bits});
        }
    }

    void record(Recording& rec) {
        rec.placements.emplace_back();
        rec.enabled.emplace_back();
        for (const Collider* c : m_colliders) {
            rec.placements.back().push_back({xy(c->gameObject().position()), c->gameObject().rotation()});
            rec.enabled.back().push_back(c->isActiveAndEnabled() ? 1 : 0);
        }
        for (GameObject* o : m_engine.world().objects()) {
            if (!o->activeInHierarchy()) continue;
            if (const auto* d = o->getComponent<ZombieDamage>())
                rec.queries.back().push_back({xy(o->position()), d->radius, d->collisionLayer.bits});
            if (const auto* m = o->getComponent<MeleeWeaponDamage>())
                rec.queries.back().push_back({xy(o->position()), m->radius, m->collisionLayer.bits});
        }
    }

    RecordingAudio m_audio;
    ScriptedInput m_input;
    ScriptedRewardedVideo m_ads;
    RecordingShell m_shell;
    MemoryStore m_store;
    Engine m_engine;
    SmartPool* m_pool = nullptr;
    std::vector<Collider*> m_colliders;
};

double replay(const ContentLibrary& content, const Recording& rec) {
    PhysicsWorld world(content.layers());
    std::vector<BodyId> ids;
    for (const BodyDef& def : rec.volumes) ids.push_back(world.createBody(def));
    std::vector<char> on;
    std::vector<std::pair<Vec2, float>> at;
    for (const BodyDef& def : rec.volumes) {
        on.push_back(def.enabled ? 1 : 0);
        at.push_back({def.position, def.angleDegrees});
    }
    std::vector<ContactEvent> contacts;
    contacts.reserve(1 << 14);
    long long found = 0;
    std::vector<double> times;
    for (std::size_t f = 0; f < rec.placements.size(); ++f) {
        const double t0 = seconds();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (rec.enabled[f][i] != on[i]) world.setEnabled(ids[i], (on[i] = rec.enabled[f][i]) != 0);
            const auto& p = rec.placements[f][i];
            if (!(p.first == at[i].first) || p.second != at[i].second) {
                world.setTransform(ids[i], p.first, p.second);
                at[i] = p;
            }
        }
        for (const Query& q : rec.queries[f]) found += world.overlapCircle(q.centre, q.radius, q.mask) != 0;
        world.step(GameTime::kFixedStep);
        contacts.clear();
        world.takeContacts(contacts);
        times.push_back(seconds() - t0);
    }
    if (found < 0) std::printf("unreachable\n");
    return median(times) * 1e3;
}

} // namespace

int main(int argc, char** argv) {
    const std::string contentDir = argc > 1 ? argv[1] : PALISADE_TEST_CONTENT_DIR;
    ContentLibrary content(test::gameTypes(), contentDir);

    // The shots alone over the empty field: what flying costs in allocations. One battle at a
    // time: the class-wide slots belong to the battle that was made first.
    Run calm, volley;
    {
        Random quietShots(3);
        Battle quiet(content);
        calm = quiet.measure(0, quietShots);
        volley = quiet.measure(kShots, quietShots);
    }

    Random placing(11), crowdShots(5);
    Battle crowd(content);
    crowd.addUnits(content, placing);
    Recording rec;
    const Run battle = crowd.measure(kShots, crowdShots, &rec);
    const double ours = replay(content, rec);
    const double bare = replayInBox2D(content.layers(), rec).first;
    const double spared = replayInBox2D(content.layers(), rec, true).first;

    std::size_t queries = 0;
    for (const auto& q : rec.queries) queries += q.size();
    std::printf("baseline: the same frames' volumes, moves and queries replayed into bare Box2D, the same work\n"
                "because it is every physics call of those frames without the game's logic\n");
    std::printf("battle frame, %d units a side, %d shots in flight: median %.3f ms\n", kUnitsPerSide, kShots,
                battle.medianMs);
    std::printf("the same motion, %zu volumes and %.0f circle queries a frame, replayed into\n", rec.volumes.size(),
                static_cast<double>(queries) / static_cast<double>(rec.queries.size()));
    std::printf("  bare Box2D world: median %.3f ms; ratio battle/bare Box2D %.2fx (target 1.5x or less)\n", bare,
                battle.medianMs / bare);
    std::printf("  bare Box2D world testing only pairs with a body that changed, as our layer does: median %.3f ms;\n"
                "    ratio battle/that world %.2fx\n",
                spared, battle.medianMs / spared);
    std::printf("  our physics layer alone: median %.3f ms; ratio battle/physics layer %.2fx\n", ours,
                battle.medianMs / ours);
    std::printf("allocations per frame over the empty field: %.2f with no shots, %.2f with %d in flight\n",
                calm.allocationsPerFrame, volley.allocationsPerFrame, kShots);
    return 0;
}
