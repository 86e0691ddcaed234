// What a frame of a big battle costs, held against the physics work alone. The game runs N
// blue coats massed at the player's fence and attacking it (every unit's logic, animation,
// damage point and the physics); the volumes, moves and circle queries of those same frames
// are then replayed into a bare Box2D world stepped the way the game steps it (contacts only).
// Also here: leaving a crowded battle for the menu, and two armies standing in one clump.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/gameplay_controller.h"
#include "game/headless_game.h"
#include "physics_replay.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "pools/enemy_smartpool.h"
#include "shipped_content.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

using namespace palisade;
using namespace palisade::bench;

namespace {

constexpr int kWarmup = 120; // every unit engaged and into its strikes
constexpr int kFrames = 600;
constexpr int kClumpFrames = 120; // a dense clump is slow to replay pair by pair
constexpr int kLeaves = 9;

const ContentLibrary& content() { return test::shippedContent(); }

// The measured frames and the replays run through functions of their own, so an instruction
// count (callgrind) can tell them apart; the empty statement after the call keeps the frame
// from becoming a jump that the count would not see.
[[gnu::noinline]] void measuredFrame(Engine& engine) {
    engine.runFrame();
    asm volatile("" ::: "memory");
}
[[gnu::noinline]] std::pair<double, int> plainReplay(const Recording& rec) {
    return replayInBox2D(content().layers(), rec);
}
[[gnu::noinline]] std::pair<double, int> sparedReplay(const Recording& rec) {
    return replayInBox2D(content().layers(), rec, true);
}

// The first mission with its director out of AP and fences that cannot fall, so the battle
// stays the same for as long as it is measured.
class Battlefield {
public:
    Battlefield() : m_game(content(), m_store, 7) {
        m_store.setInt("lvl1completed", 1); // past the first battle's tutorial, which stops the clock
        m_game.boot(1);
        m_game.runFrames(1);
        World& world = m_game.world();
        GameplayController::instance->EnemyApScore = 0;
        if (FenceHealth* ours = world.findObjectOfType<FenceHealth>()) ours->health = 1 << 30;
        if (EnemyFenceHealth* theirs = world.findObjectOfType<EnemyFenceHealth>()) theirs->health = 1 << 30;
    }

    // Blue coats just right of the player's fence, spread over its height.
    void massAtFence(int units) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> dx(-0.1f, 0.1f), dy(-1.5f, 1.5f);
        const ObjectTemplate& blue = *content().templateNamed("BlueCoat");
        for (int i = 0; i < units; ++i)
            m_game.world().instantiate(blue, {-6.35f + dx(random), -0.8f + dy(random), 0.0f});
    }

    // Both armies, half each, in one clump in mid-field; nobody falls, so the clump stays.
    void clump(int units, float width) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> dx(-width / 2, width / 2), dy(-2.2f, 0.2f);
        const ObjectTemplate& blue = *content().templateNamed("BlueCoat");
        const ObjectTemplate& red = *content().templateNamed("RedCoat");
        for (int i = 0; i < units; ++i) {
            GameObject& o = m_game.world().instantiate(i % 2 ? blue : red, {dx(random), dy(random), 0.0f});
            if (auto* z = o.getComponent<ZombieController>()) z->zombieHealth = 1 << 30;
            if (auto* t = o.getComponent<TeamController>()) t->zombieHealth = 1 << 30;
        }
    }

    bool clockRuns() { return m_game.engine().time().timeScale() == 1.0f; }

    int attacking() {
        int n = 0;
        for (GameObject* o : m_game.world().objects())
            if (auto* unit = o->getComponent<ZombieController>(); unit && unit->isAttacking()) ++n;
        return n;
    }

    void warm() { m_game.runFrames(kWarmup); }

    // Median game frame in milliseconds, with what the physics saw of those frames.
    double measure(Recording& rec, int frames) {
        m_game.runFrames(kWarmup);
        std::vector<Collider*> colliders;
        for (GameObject* o : m_game.world().objects())
            for (Collider* c : o->getComponents<Collider>()) colliders.push_back(c);
        recordVolumes(colliders, rec);
        // The circle queries are heard as the game asks them, so taking them down walks no object.
        QueryTrace trace(rec);
        m_game.engine().physics().bodies().setTrace(&trace);
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            rec.queries.emplace_back();
            const double t0 = seconds();
            measuredFrame(m_game.engine());
            times.push_back(seconds() - t0);
            recordPlacements(colliders, rec);
            // The headless sound double keeps every sound played; a real mixer would have
            // played and let go of them, so the list is emptied between frames, untimed.
            m_game.audio().clear();
        }
        m_game.engine().physics().bodies().setTrace(nullptr);
        return median(times) * 1e3;
    }

    double leaveForMenu() {
        const double t0 = seconds();
        m_game.engine().loadSceneNow(0);
        return (seconds() - t0) * 1e3;
    }

    // The dearest menu frame while the battle's memory is still being handed back, and how
    // many frames that takes.
    std::pair<double, int> settle() {
        double worst = 0.0;
        int frames = 0;
        while (m_game.world().objectsAwaitingRelease() > 0) {
            const double t0 = seconds();
            m_game.engine().runFrame();
            worst = std::max(worst, (seconds() - t0) * 1e3);
            ++frames;
        }
        return {worst, frames};
    }

private:
    MemoryStore m_store;
    HeadlessGame m_game;
};

void frameAgainstBareWorld(const char* what, int units, Battlefield& field, int frames) {
    Recording rec;
    const double ours = field.measure(rec, frames);
    const auto [bare, contacts] = plainReplay(rec);
    const auto [spared, unused] = sparedReplay(rec);
    std::size_t queries = 0;
    for (const auto& q : rec.queries) queries += q.size();
    std::printf("%-18s %5d  %9.4f ms  %9.4f ms  %6.2fx  %9.4f ms  %6.2fx   %8d  %7.0f  %8d%s\n", what, units, ours,
                bare, ours / bare, spared, ours / spared, contacts,
                static_cast<double>(queries) / static_cast<double>(rec.queries.size()), field.attacking(),
                field.clockRuns() ? "" : "  (warning: the clock stopped)");
}

} // namespace

// With "fence", "clump" or "leave" as its argument, only that part runs (for profiling it);
// a number after it keeps only that many units.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const int onlyUnits = argc > 2 ? std::atoi(argv[2]) : 0;
    auto sized = [onlyUnits](int units) { return onlyUnits == 0 || units == onlyUnits; };
    auto runs = [&only](const char* part) { return only.empty() || only == part; };
    std::printf("A battle frame against the same physics work in a bare Box2D world, stepped as the game steps\n"
                "(contacts only): every pair tested at every step, and, as our physics layer does, only the pairs\n"
                "with a body that changed (\"still asleep\"; target: the game frame 4x or less of it)\n");
    std::printf("baseline: the frames' own volumes, moves and circle queries replayed into bare Box2D, the same work\n"
                "because it is every physics call those frames made, with none of the game's logic\n");
    std::printf("%-18s %5s  %12s  %12s  %7s  %12s  %7s   %8s  %7s  %8s\n", "scene", "units", "game frame", "bare Box2D",
                "ratio", "still asleep", "ratio", "contacts", "queries", "attacking");
    for (int units : {100, 250, 500, 1000}) {
        if (!runs("fence")) break;
        if (!sized(units)) continue;
        Battlefield field;
        field.massAtFence(units);
        frameAgainstBareWorld("massed at a fence", units, field, kFrames);
    }
    for (int units : {1000, 5000}) {
        if (!runs("clump")) break;
        if (!sized(units)) continue;
        Battlefield field;
        field.clump(units, 12.0f);
        frameAgainstBareWorld("one clump", units, field, kClumpFrames);
    }

    if (!runs("leave")) return 0;
    // Leaving: every unit, its body, its timers and its sequences go at once.
    std::printf("\nLeaving a crowded battle for the menu (targets for 5000 units: 5 ms or less at the median of %d\n"
                "leaves, and no menu frame after it over 2 ms)\n",
                kLeaves);
    std::printf("baseline: none, an absolute target: the leave is held against a frame's budget, not another way\n");
    std::printf("%5s  %10s  %12s   %s\n", "units", "leave", "per unit", "then, while its memory is handed back");
    for (int units : {1000, 5000}) {
        if (!sized(units)) continue;
        std::vector<double> runs, worstOfEach;
        double dearest = 0.0;
        int frames = 0;
        for (int r = 0; r < kLeaves; ++r) {
            Battlefield field;
            field.massAtFence(units);
            field.warm();
            runs.push_back(field.leaveForMenu());
            const auto [worst, taken] = field.settle();
            dearest = std::max(dearest, worst);
            worstOfEach.push_back(worst);
            frames = taken;
        }
        const double ms = median(runs);
        std::printf("%5d  %7.2f ms  %9.2f us   dearest menu frame %.2f ms of all %d leaves (a shared machine's pauses\n"
                    "%38s included), %.2f ms at the median leave, over %d frames\n",
                    units, ms, ms * 1e3 / units, dearest, kLeaves, "", median(worstOfEach), frames);
    }
    return 0;
}
