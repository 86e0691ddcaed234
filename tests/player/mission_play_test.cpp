// The first mission played as a person plays it in the window: presses, drags and releases
// of the mouse (a finger gives the same pointer events) on the shipped battle screen.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_rewarded_video.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/input/event_input.h"
#include "platform/objects/type_registry.h"
#include "platform/store/memory_store.h"
#include "player/weapon_controller.h"
#include "shipped_content.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade::player_test {
namespace {

using test::shippedContent;

class MissionPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(shippedContent(), EngineBackends{audio, input, ads, shell, store}, 7);
        input.setWorld(&engine->world());
        engine->loadSceneNow(0);
        engine->loadSceneNow(1);
        frames(1);
        tap(centreOf("SkipButton")); // the first battle's tutorial, as a person skips it
        frames(1);
    }
    void TearDown() override {
        input.setWorld(nullptr);
        engine.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    World& world() { return engine->world(); }
    Vec2 centreOf(const char* name) {
        const GameObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        const CanvasRect r = o ? canvasRectOf(*o) : CanvasRect{};
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A press and release on one spot of the screen.
    void tap(Vec2 at) {
        input.pointerPressed(at);
        frames(1);
        input.pointerReleased(at);
        frames(1);
    }
    // A press on open ground, a drag onto the target and the release there.
    void dragAndRelease(Vec2 from, Vec2 to) {
        input.pointerPressed(from);
        frames(1);
        input.pointerMoved({(from.x + to.x) / 2, (from.y + to.y) / 2});
        frames(1);
        input.pointerMoved(to);
        frames(1);
        input.pointerReleased(to);
        frames(1);
    }
    // The screen point of the living enemy nearest the fence, if there is one.
    bool nearestEnemy(Vec2& out) {
        std::vector<GameObject*> volumes;
        world().findAllWithTag("ZombieHealth", volumes);
        const GameObject* best = nullptr;
        for (const GameObject* v : volumes) {
            const auto* unit = v->getComponent<ZombieController>();
            if (!unit || !unit->zombie_Alive || v->position().x > 9.5f) continue;
            if (!best || v->position().x < best->position().x) best = v;
        }
        if (!best) return false;
        const Camera* camera = world().findObjectOfType<Camera>();
        out = camera->worldToScreenPoint(best->position() + Vec3{-0.2f, 0.65f, 0.0f});
        return true;
    }
    int redCoats() {
        std::vector<GameObject*> out;
        world().findAllWithTag("PlayerHealth", out);
        int n = 0;
        for (const GameObject* o : out) n += o->getComponent<TeamController>() != nullptr;
        return n;
    }

    RecordingAudio audio;
    EventInput input;
    ScriptedRewardedVideo ads;
    RecordingShell shell;
    MemoryStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(MissionPlayTest, APersonWinsTheFirstMissionWithThePointer) {
    // Three red coats, all the starting AP buys, one tap of their button each, a second apart
    // for its cooldown.
    const Vec2 buyButton = centreOf("RedCoatButton");
    for (int i = 0; i < 3; ++i) {
        tap(buyButton);
        frames(60);
    }
    EXPECT_EQ(redCoats(), 3);
    EXPECT_EQ(GameplayController::instance->APscore, 0);

    // Then shoot every blue coat that comes, pressing on open sky and dragging onto it.
    const Vec2 openSky{640.0f, 600.0f};
    int shots = 0;
    for (int second = 0; second < 240 && !GameplayController::instance->VictoryPanel->activeSelf(); ++second) {
        for (int i = 0; i < 2; ++i) {
            Vec2 target;
            if (nearestEnemy(target)) {
                dragAndRelease(openSky, target);
                ++shots;
            }
            frames(26);
        }
    }
    ASSERT_TRUE(GameplayController::instance->VictoryPanel->activeSelf()) << "the enemy fence fell";
    EXPECT_GT(shots, 0);
    EXPECT_GT(GameplayController::instance->EnemyDeathCount, 0) << "the drags and releases hit";

    tap(centreOf("ContinueButton"));
    frames(2);
    EXPECT_EQ(GameManager::instance->completedMission1, 1) << "the victory panel records the mission";
}

TEST_F(MissionPlayTest, TheBayonetAndAmmunitionButtonsWorkFromTheScreen) {
    GameplayController::instance->APscore = 10;
    WeaponController* musket = WeaponController::instance.get();
    ASSERT_NE(musket, nullptr);
    const int belt = musket->beltMax;
    tap(centreOf("AmmoButton"));
    EXPECT_EQ(musket->beltMax, belt + musket->BulletRechargeAmount);
    EXPECT_EQ(GameplayController::instance->APscore, 0);

    tap(centreOf("BayonetButton"));
    GameObject* bayonet = world().findWithTag("Player")->findChild("Bayonet");
    bool struck = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        struck = struck || bayonet->activeSelf();
    }
    EXPECT_TRUE(struck) << "the stab's clip switches the blade on";
    EXPECT_FALSE(bayonet->activeSelf()) << "and off again";
}

} // namespace
} // namespace palisade::player_test
