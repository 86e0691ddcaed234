// What a frame of a big battle costs: the game with N blue coats massed at the player's
// fence and attacking it (every unit's logic, animation, damage point and the physics),
// against a bare Box2D world stepping the same N sensor bodies standing at a fence. All run
// here, in one program, for N = 100, 250, 500 and 1000. The bare world is also timed with
// only its contact update (a step of no time, the solver skipped), which is the part of a
// step the game's physics keeps: the floor under any frame of ours.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/headless_game.h"
#include "core/gameplay_controller.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "pools/enemy_smartpool.h"
#include "units/fence_health.h"
#include "units/zombie_controller.h"

namespace palisade {
namespace {

// Where the units stand: just right of the fence's box, spread over its height.
constexpr float kFenceX = -6.8f;
constexpr float kFenceY = -0.8f;
constexpr float kStandX = -6.35f;

struct Spot {
    float x, y;
};

std::vector<Spot> spots(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> dx(-0.1f, 0.1f), dy(-1.5f, 1.5f);
    std::vector<Spot> out;
    for (int i = 0; i < count; ++i) out.push_back({kStandX + dx(random), kFenceY + dy(random)});
    return out;
}

const ContentLibrary& content() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerGameTypes(t);
        return t;
    }();
    static const ContentLibrary library(types, PALISADE_TEST_CONTENT_DIR);
    return library;
}

// The first mission with its director out of AP and a fence that cannot fall, so the battle
// stays the same for as long as it is measured.
class MassedBattle {
public:
    explicit MassedBattle(int units) : m_game(content(), m_store, 7) {
        m_game.boot(1);
        m_game.runFrames(1);
        World& world = m_game.world();
        GameplayController::instance->EnemyApScore = 0;
        world.findWithTag("Fence")->getComponent<FenceHealth>()->health = 1 << 30;
        const ObjectTemplate& blueCoat = *content().templateNamed("BlueCoat");
        for (const Spot& s : spots(units)) world.instantiate(blueCoat, {s.x, s.y, 0.0f});
        m_game.runFrames(120); // every unit engaged and into its strikes
    }
    int attacking() {
        int n = 0;
        for (GameObject* o : m_game.world().objects())
            if (auto* unit = o->getComponent<ZombieController>(); unit && unit->isAttacking()) ++n;
        return n;
    }
    void frame() { m_game.engine().runFrame(); }
    void leaveForMenu() { m_game.engine().loadSceneNow(0); }

private:
    MemoryStore m_store;
    HeadlessGame m_game;
};

// The same bodies in Box2D alone: a static fence, and moving sensors that never pair with
// one another (the layers' rule), standing where the units stand. Sleep is off, as a trigger
// that must notice what leaves it needs.
class BareWorld {
public:
    explicit BareWorld(int units) : m_world(b2Vec2(0.0f, 0.0f)) {
        m_world.SetAllowSleeping(false);
        constexpr std::uint16_t kFence = 1 << 0, kUnit = 1 << 1;
        b2BodyDef fenceDef;
        fenceDef.position.Set(kFenceX, kFenceY);
        b2Body* fence = m_world.CreateBody(&fenceDef);
        b2PolygonShape fenceBox;
        fenceBox.SetAsBox(0.35f, 1.7f);
        b2FixtureDef fenceFixture;
        fenceFixture.shape = &fenceBox;
        fenceFixture.isSensor = true;
        fenceFixture.filter.categoryBits = kFence;
        fenceFixture.filter.maskBits = kUnit;
        fence->CreateFixture(&fenceFixture);
        b2PolygonShape unitBox;
        unitBox.SetAsBox(0.25f, 0.65f);
        for (const Spot& s : spots(units)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.y);
            def.gravityScale = 0.0f;
            def.fixedRotation = true;
            b2Body* body = m_world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &unitBox;
            fixture.isSensor = true;
            fixture.filter.categoryBits = kUnit;
            fixture.filter.maskBits = kFence;
            body->CreateFixture(&fixture);
        }
        for (int i = 0; i < 120; ++i) frame();
    }
    int contacts() const { return m_world.GetContactCount(); }
    void frame() { m_world.Step(1.0f / 60.0f, 8, 3); }
    void contactsOnly() { m_world.Step(0.0f, 1, 1); }

private:
    b2World m_world;
};

void BM_GameFrame(benchmark::State& state) {
    MassedBattle battle(static_cast<int>(state.range(0)));
    state.counters["attacking"] = battle.attacking();
    for (auto _ : state) battle.frame();
}

void BM_BareBox2D(benchmark::State& state) {
    BareWorld world(static_cast<int>(state.range(0)));
    state.counters["contacts"] = world.contacts();
    for (auto _ : state) world.frame();
}

void BM_BareBox2DContactsOnly(benchmark::State& state) {
    BareWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.contactsOnly();
}

// Leaving a crowded battle for the menu: every unit, its timers and its sequences go at once.
void BM_LeaveForMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<MassedBattle>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        battle->leaveForMenu();
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_GameFrame)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareBox2D)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LeaveForMenu)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareBox2DContactsOnly)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Prints as usual and keeps each benchmark's median for the ratio table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> medians;
};

} // namespace
} // namespace palisade

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    palisade::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n units   game frame   bare Box2D   ratio (target 2.0x or less)   bare contacts only   ratio\n");
    for (const char* units : {"100", "250", "500", "1000"}) {
        const auto ours = reporter.medians.find(std::string("BM_GameFrame/") + units);
        const auto bare = reporter.medians.find(std::string("BM_BareBox2D/") + units);
        const auto floor = reporter.medians.find(std::string("BM_BareBox2DContactsOnly/") + units);
        if (ours == reporter.medians.end() || bare == reporter.medians.end() || floor == reporter.medians.end() ||
            bare->second <= 0.0 || floor->second <= 0.0)
            continue;
        std::printf("%6s  %8.1f us  %8.1f us   %5.2fx                        %8.1f us   %5.2fx\n", units, ours->second,
                    bare->second, ours->second / bare->second, floor->second, ours->second / floor->second);
    }
    return 0;
}
