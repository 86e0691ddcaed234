// The first mission played as a person plays it in the window: presses, drags and releases
// of the mouse (a finger gives the same pointer events) on the shipped battle screen.
#include <gtest/gtest.h>

#include <memory>

#include "core/battle_tutorial.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "headless_backends.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/input/event_input.h"
#include "platform/objects/type_registry.h"
#include "player/weapon_controller.h"
#include "pools/enemy_smartpool.h"
#include "shipped_content.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade::player_test {
namespace {

using test::shippedContent;

class MissionPlayTest : public ::testing::Test, public test::HeadlessBackends<EventInput> {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(shippedContent(), backends(), 7);
        input.setWorld(&engine->world());
        engine->loadSceneNow(0);
        engine->loadSceneNow(1);
        frames(1);
        if (!skipsLessons()) return;
        tap(centreOf("SkipButton")); // the first battle's tutorial, as a person skips it
        frames(1);
    }
    virtual bool skipsLessons() const { return true; }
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
    // Shoots every blue coat that comes, pressing on open sky and dragging onto it, until the
    // battle is won or four minutes have gone; returns the shots fired.
    int shootUntilWon() {
        const Vec2 openSky{640.0f, 600.0f};
        int shots = 0;
        for (int second = 0; second < 240 && !won(); ++second) {
            for (int i = 0; i < 2; ++i) {
                Vec2 target;
                if (nearestEnemy(target)) {
                    dragAndRelease(openSky, target);
                    ++shots;
                }
                frames(26);
            }
        }
        return shots;
    }
    bool won() const { return GameplayController::instance->VictoryPanel->activeSelf(); }
    int redCoats() {
        std::vector<GameObject*> out;
        world().findAllWithTag("PlayerHealth", out);
        int n = 0;
        for (const GameObject* o : out) n += o->getComponent<TeamController>() != nullptr;
        return n;
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(MissionPlayTest, APersonWinsTheFirstMissionWithThePointer) {
    // All the red coats the starting AP buys, one tap of their button each, a second apart for
    // its cooldown.
    const Vec2 buyButton = centreOf("RedCoatButton");
    const int bought = GameplayController::instance->APscore / 2;
    for (int i = 0; i < bought; ++i) {
        tap(buyButton);
        frames(60);
    }
    EXPECT_EQ(redCoats(), bought);
    EXPECT_LT(GameplayController::instance->APscore, 2);

    // Then shoot every blue coat that comes.
    const int shots = shootUntilWon();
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

// A first-time player does what each hint of the first battle says, with the pointer, and
// the blue coats wait until the last one; then wins by shooting.
class FirstLessonsTest : public MissionPlayTest {
protected:
    bool skipsLessons() const override { return false; }
    int hint() const { return BattleTutorial::instance->currentHint(); }
    int enemies() const { return EnemySmartpool::instance->spawned(); }
};

TEST_F(FirstLessonsTest, TheBlueCoatsWaitUntilThePlayerHasAimedFiredAndBought) {
    ASSERT_EQ(hint(), 0);
    frames(20 * 60);
    EXPECT_EQ(hint(), 0) << "the aim hint waits for a drag";

    // The hand shows the drag; the player follows it, holding the press.
    const Vec2 from{520.0f, 330.0f}, to{860.0f, 390.0f};
    const Vec3 crosshair = world().find("Crosshair")->position();
    input.pointerPressed(from);
    frames(1);
    input.pointerMoved(to);
    frames(2);
    EXPECT_GT(distance(world().find("Crosshair")->position(), crosshair), 1.0f) << "the crosshair followed";
    EXPECT_EQ(hint(), 1) << "aimed: now the hint to fire";
    frames(60);
    EXPECT_EQ(hint(), 1) << "holding the press fires nothing";
    input.pointerReleased(to);
    frames(2);
    EXPECT_EQ(hint(), 2) << "fired: now the troop button";

    tap(centreOf("RedCoatButton"));
    frames(1);
    EXPECT_EQ(hint(), 3) << "a red coat sent: now the ammunition";
    EXPECT_EQ(redCoats(), 1);
    tap(centreOf("AmmoButton"));
    frames(1);
    EXPECT_EQ(hint(), 4) << "a belt bought: the last hint, read and put away";
    frames(10 * 60);
    EXPECT_EQ(enemies(), 0) << "still no blue coat while a hint is up";

    tap(centreOf("NextButton"));
    frames(1);
    EXPECT_FALSE(BattleTutorial::instance->showing());
    frames(static_cast<int>((EnemySmartpool::instance->BlueCoatStartSpawnTime + 1.0f) * 60));
    EXPECT_GT(enemies(), 0) << "the lessons done, the column marches";

    for (int i = 0; i < 3; ++i) {
        tap(centreOf("RedCoatButton"));
        frames(60);
    }
    shootUntilWon();
    ASSERT_TRUE(won()) << "mission 1 is won by following the hints";
}

} // namespace
} // namespace palisade::player_test
