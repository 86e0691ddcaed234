// While game time stands still nothing in a battle moves, strikes, shoots, spawns, pays or
// saves, and when it runs again the battle goes on exactly as if those frames had never
// been. Each way the game stops time is tried on one busy moment of the first mission: blue
// coats at our fence, red coats at theirs, gun crews of both sides firing, our musket ball in
// flight and a powder keg going off at our fence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "headless_backends.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/particle_effect.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/input/event_input.h"
#include "platform/objects/object_template.h"
#include "shipped_content.h"
#include "units/bullet_controller.h"
#include "units/enemy_bullet_controller.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/ranged_unit.h"
#include "units/suicide_bomber.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade {
namespace {

constexpr int kStandstillFrames = 600;
constexpr int kFramesAfter = 600;

// Everything a battle is made of at one moment, one line per object and a few for the level,
// the store and the sound, so that a difference names what changed.
using Picture = std::vector<std::string>;

std::string place(Vec3 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.4f, %.4f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

// One run of the first mission. The battle is the same in every run (same seed, same moves);
// a row decides whether time stands still in it and how.
class FirstMission : public test::HeadlessBackends<EventInput> {
public:
    explicit FirstMission(std::uint64_t seed) {
        engine = std::make_unique<Engine>(test::shippedContent(), backends(), seed);
        input.setWorld(&engine->world());
        engine->loadSceneNow(0);
        engine->loadSceneNow(1);
        frames(1);
        tap("SkipButton"); // the scene's own lessons, as a player skips them
        frames(60); // the musket comes to hand
    }
    ~FirstMission() {
        input.setWorld(nullptr);
        engine.reset();
    }

    World& world() { return engine->world(); }
    GameplayController& level() { return *GameplayController::instance.get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    GameObject* find(const char* name) { return world().find(name); }
    Vec2 centreOf(const GameObject& o) {
        const CanvasRect r = canvasRectOf(o);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A press and release on a button, as a finger does it: the click comes in the input
    // phase of the second frame.
    void tap(const char* name) {
        GameObject* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        const Vec2 at = centreOf(*button);
        input.pointerPressed(at);
        frames(1);
        input.pointerReleased(at);
        frames(1);
    }
    GameObject& copyOf(const char* templateName, Vec3 at) {
        return world().instantiate(*test::shippedContent().templateNamed(templateName), at);
    }
    std::vector<GameObject*> tagged(const char* tag) {
        std::vector<GameObject*> out;
        world().findAllWithTag(tag, out);
        return out;
    }

    // Blue coats at our fence (below the muzzle, so our shots clear them), `lull` frames later
    // red coats at theirs and a gun crew of each side between, half a second to come to
    // blows, and a musket ball over the field.
    void setTheField(int ourFence, int theirFence, int lull) {
        level().APscore = 0; // nobody buys anything meanwhile
        world().findObjectOfType<FenceHealth>()->health = ourFence;
        world().findObjectOfType<EnemyFenceHealth>()->health = theirFence;
        for (GameObject* part : tagged("Fence"))
            if (part->position().y < -0.5f) copyOf("BlueCoat", part->position() + Vec3{0.7f, 0.0f, 0.0f});
        frames(lull);
        for (GameObject* part : tagged("EnemyFence")) copyOf("RedCoat", part->position() + Vec3{-0.7f, 0.0f, 0.0f});
        copyOf("BlueGatling", {3.0f, -2.6f, 0.0f});
        copyOf("RedGatling", {-3.0f, -2.4f, 0.0f});
        frames(30);
        fireOverTheField();
    }
    // Both gun crews open fire.
    void gunsFire() {
        for (GameObject* o : world().objects())
            if (RangedUnit* gun = o->getComponent<RangedUnit>(); gun && o->activeInHierarchy()) gun->shootBullet();
    }
    // A drag across the sky and the release there: a musket ball leaves over the field.
    void fireOverTheField() {
        const Vec2 sky{640.0f, 600.0f};
        const Vec2 target{900.0f, 560.0f};
        input.pointerPressed(sky);
        frames(1);
        input.pointerMoved(target);
        frames(1);
        input.pointerReleased(target);
        frames(1);
    }
    // A keg carried up to our fence: it touches the wood on the next step.
    void sendBomber() {
        copyOf("BlueBomber", tagged("Fence").front()->position() + Vec3{0.5f, 0.0f, 0.0f});
        frames(1);
    }

    Picture picture() {
        Picture p;
        for (GameObject* o : world().objects()) {
            std::string line = o->name() + (o->activeInHierarchy() ? " on " : " off ") + place(o->position());
            if (const FootSoldier* s = o->getComponent<FootSoldier>())
                line += " health " + std::to_string(s->zombieHealth) + (s->isAttacking() ? " attacking" : "");
            if (const FenceHealth* f = o->getComponent<FenceHealth>()) line += " fence " + std::to_string(f->health);
            if (const EnemyFenceHealth* f = o->getComponent<EnemyFenceHealth>())
                line += " fence " + std::to_string(f->health);
            if (const SpriteRenderer* r = o->getComponent<SpriteRenderer>()) line += " " + r->sprite.name;
            if (const ParticleEffect* e = o->getComponent<ParticleEffect>())
                line += " played " + std::to_string(e->timesPlayed());
            p.push_back(line);
        }
        if (GameplayController* g = GameplayController::instance.get()) {
            p.push_back("AP " + std::to_string(g->APscore) + ", enemy AP " + std::to_string(g->EnemyApScore));
            p.push_back("kills " + std::to_string(g->EnemyDeathCount) + ", casualties " +
                        std::to_string(g->TeamDeathCount) + ", coins " + std::to_string(g->money) + ", enemies " +
                        std::to_string(g->EnemyCount));
        }
        for (const auto& [key, value] : store.values()) p.push_back("stored " + key + " " + std::to_string(value));
        p.push_back("store writes " + std::to_string(store.writeLog().size()));
        p.push_back("game time " + std::to_string(world().time().now()));
        return p;
    }
    // What the sound made of it, apart from the clicks of the buttons pressed.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& play : audio.plays())
            if (play.clip.rfind("click", 0) != 0) out.push_back(play.source + " " + play.clip);
        return out;
    }

    // What the busy moment holds, so that a row cannot pass on an empty field.
    bool enemiesAtOurFence() { return attacking<ZombieController>("ZombieHealth"); }
    bool troopsAtTheirFence() { return attacking<TeamController>("PlayerHealth"); }
    int shotsInFlight() {
        int n = 0;
        for (GameObject* o : world().objects())
            n += o->activeInHierarchy() && (o->getComponent<BulletController>() != nullptr ||
                                            o->getComponent<enemyBulletController>() != nullptr);
        return n;
    }
    // A blow being struck: a damage point is switched on for the frames its clip holds it.
    bool blowLanding() {
        for (GameObject* o : world().objects())
            if (const FootSoldier* s = o->getComponent<FootSoldier>(); s && o->activeInHierarchy())
                if (const GameObject* point = s->damage_Collider.get(); point && point->activeSelf()) return true;
        return false;
    }
    bool kegGoingOff() {
        for (GameObject* o : world().objects())
            if (o->activeInHierarchy() && o->getComponent<SuicideBomber>())
                if (const GameObject* blast = o->findChild("Blast"); blast && blast->activeSelf()) return true;
        return false;
    }

    std::unique_ptr<Engine> engine;

private:
    template <class Unit> bool attacking(const char* tag) {
        for (GameObject* o : tagged(tag))
            if (const Unit* u = o->getComponent<Unit>(); u && u->isAttacking()) return true;
        return false;
    }
};

// The first lines where two pictures differ, or nothing when they agree.
std::string differences(const Picture& before, const Picture& after) {
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()) && shown < 8; ++i) {
        const std::string a = i < before.size() ? before[i] : "<none>";
        const std::string b = i < after.size() ? after[i] : "<none>";
        if (a == b) continue;
        out += "\n  was: " + a + "\n  now: " + b;
        ++shown;
    }
    return out;
}

// One way time comes to stand still and the way it runs on again. `stop` and `go` do what a
// player does; a run without the standstill runs `stopFrames` and `goFrames` plain frames in
// their place, which are the running frames those actions take.
struct Way {
    std::string name;
    int ourFence = 100000;
    int theirFence = 100000;
    std::function<void(FirstMission&)> stop;
    std::function<void(FirstMission&)> go;
    int stopFrames = 0;
    int goFrames = 0;
    bool battleEnds = false; // the end panels are left for the menu, not resumed
};

std::vector<Way> everyWay() {
    std::vector<Way> ways;
    Way pause;
    pause.name = "pause";
    pause.stop = [](FirstMission& r) { r.tap("PauseButton"); };
    pause.stopFrames = 2; // the click comes in the second frame, which still runs
    pause.go = [](FirstMission& r) { r.tap("ResumeButton"); };
    ways.push_back(pause);

    // The first battle's lessons are not among them: they hold the enemy back while game time
    // runs, so that the player's aim and shot can be taught with the real crosshair.

    const auto endPanel = [](const char* name, const char* panel, bool ourFenceFalls, bool video) {
        Way end;
        end.name = name;
        (ourFenceFalls ? end.ourFence : end.theirFence) = 12;
        end.battleEnds = true;
        end.stop = [panel, video](FirstMission& r) {
            // The panel comes up when the fence falls; time stops a second later.
            for (int i = 0; i < 3600 && !r.find(panel); ++i) r.frames(1);
            ASSERT_NE(r.find(panel), nullptr) << "the fence fell";
            r.gunsFire();
            r.frames(50);
            r.sendBomber();
            for (int i = 0; i < 30 && r.world().time().timeScale() > 0.0f; ++i) r.frames(1);
            ASSERT_EQ(r.world().time().timeScale(), 0.0f);
            if (!video) return;
            r.level().money = 7; // coins to double: the panel offers the video
            r.frames(1);
            r.tap("AdButton");
            ASSERT_EQ(r.ads.shown().size(), 1u);
        };
        end.go = [](FirstMission& r) { r.tap(r.find("ContinueButton") ? "ContinueButton" : "MenuButton"); };
        return end;
    };
    ways.push_back(endPanel("victory panel", "VictoryPanel", false, false));
    ways.push_back(endPanel("defeat panel", "GameOverPanel", true, false));
    ways.push_back(endPanel("video card", "VictoryPanel", false, true));
    return ways;
}

class Standstill : public ::testing::TestWithParam<Way> {};

// The pictures of one run: at the standstill's start and end, and after play went on.
struct Pictures {
    Picture stopped, stoodStill, after;
    std::vector<std::string> soundsStopped, soundsStoodStill;
    // What the moment holds: blue coats at our fence, red coats at theirs, shots in flight, a
    // keg going off and a blow landing.
    bool busy[5] = {};
    bool allBusy() const {
        return std::all_of(std::begin(busy), std::end(busy), [](bool b) { return b; });
    }
};

// `lull` frames of the battle as it comes before the field is set, which moves the moment
// time stops against the swing of every arm.
Pictures play(const Way& way, bool standStill, int lull) {
    Pictures out;
    FirstMission r(7);
    r.setTheField(way.ourFence, way.theirFence, lull);
    if (!way.battleEnds) r.sendBomber();
    if (standStill || way.battleEnds) way.stop(r);
    else r.frames(way.stopFrames);
    out.busy[0] = r.enemiesAtOurFence();
    out.busy[1] = r.troopsAtTheirFence();
    out.busy[2] = r.shotsInFlight() > 0;
    out.busy[3] = r.kegGoingOff();
    out.busy[4] = r.blowLanding();
    out.stopped = r.picture();
    out.soundsStopped = r.sounds();
    if (standStill) r.frames(kStandstillFrames);
    out.stoodStill = r.picture();
    out.soundsStoodStill = r.sounds();
    if (standStill || way.battleEnds) way.go(r);
    else r.frames(way.goFrames);
    r.frames(kFramesAfter);
    out.after = r.picture();
    return out;
}

TEST_P(Standstill, NothingChangesAndPlayGoesOnAsIfNoFramesHadPassed) {
    const Way& way = GetParam();
    // A blow lands on two frames of each swing: the first lull that stops time on one.
    int lull = 0;
    Pictures still = play(way, true, lull);
    while (!still.allBusy() && lull < 120 && !HasFatalFailure()) still = play(way, true, ++lull);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(still.allBusy()) << "no moment with enemies at our fence " << still.busy[0] << ", troops at theirs "
                                 << still.busy[1] << ", shots in flight " << still.busy[2] << ", a keg going off "
                                 << still.busy[3] << " and a blow landing " << still.busy[4];
    EXPECT_TRUE(still.stoodStill == still.stopped)
        << kStandstillFrames << " frames changed:" << differences(still.stopped, still.stoodStill);
    EXPECT_TRUE(still.soundsStoodStill == still.soundsStopped) << "no blow, shot or blast sounds while time stands";

    const Pictures running = play(way, false, lull);
    EXPECT_TRUE(still.after == running.after) << "after the standstill:" << differences(running.after, still.after);
}

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

INSTANTIATE_TEST_SUITE_P(EveryWayTimeStandsStill, Standstill, ::testing::ValuesIn(everyWay()),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace palisade
