/*
 * Drives a red coat soldier through a live battle world and checks how it marches, fights, dies
 * and ignores its own side's shots. Soldier and bullet come from JSON templates written before
 * each test, while the enemy fence and enemies are assembled in code. Tests place objects, step
 * the world by frames or seconds so that targets, contacts and timers can act, then read the
 * unit's state. Contacts begin and end only as frames run, so a step follows each placement or
 * switch-off before its effect is checked.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "player/battle_fixture.h"
#include "pools/smart_pool.h"
#include "units/bullet_controller.h"
#include "units/team_controller.h"

namespace palisade::player_test {
namespace {

// The root body and its HitBox child carry different tags, Team and PlayerHealth. The damage point
// starts inactive and sits 0.4 ahead of the unit; the controller's field refers to it by its child
// name.
const char* const kRedCoat = R"({"name": "TestRedCoat", "tag": "Team", "layer": "RedUnit",
  "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 1.0]}}, {"type": "Rigidbody2D"},
                 {"type": "ZombieAnimation"},
                 {"type": "TeamController", "fields": {"damage_Collider": "DamagePoint"}}],
  "children": [
    {"name": "HitBox", "tag": "PlayerHealth", "layer": "RedUnit",
     "components": [{"type": "BoxCollider2D", "fields": {"size": [0.4, 0.9]}}]},
    {"name": "DamagePoint", "active": false, "position": [0.4, 0],
     "components": [{"type": "ZombieDamage", "fields": {"collisionLayer": ["BlueUnit", "BlueFence"]}}]}]})";

// RedUnit is listed among the collision layers on purpose: a shot that spares a red coat cannot
// owe that to its layer list.
const char* const kBullet = R"({"name": "TestBullet", "tag": "Bullet", "layer": "RedShot",
  "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.1}}, {"type": "Rigidbody2D"},
                 {"type": "BulletController", "fields": {"collisionLayer": ["BlueUnit", "RedUnit"], "radius": 0.3}}]})";

class TeamTest : public BattleTest {
protected:
    TeamTest() {
        content.write("templates/test_red_coat.json", kRedCoat);
        content.write("templates/test_bullet.json", kBullet);
    }
    void SetUp() override {
        standingCast();
        // The two parts stand 2 units apart in height at x = 8, so which one a unit picks decides
        // how far it still has to go.
        for (float y : {1.0f, -1.0f}) {
            GameObject& part = make("EnemyFencePart");
            part.setTag("EnemyFence");
            part.setLayer(library().layerIndex("BlueFence"));
            part.setPosition({8.0f, y, 0.0f});
            add<BoxCollider2D>(part);
        }
    }
    // Runs one frame before returning, so the unit has already chosen a target and may have moved
    // slightly from the given position.
    TeamController& redCoat(Vec3 at = {}) {
        GameObject& o = world().instantiate(templateNamed("TestRedCoat"), at);
        runFrames(1);
        return *o.getComponent<TeamController>();
    }
    // Builds a tagged body with a separate hit volume as its child, and steps no frame: the caller
    // must run some before contacts show.
    GameObject& enemy(Vec3 at) {
        GameObject& body = make("BlueCoat");
        body.setTag("Enemy");
        body.setLayer(library().layerIndex("BlueUnit"));
        body.setPosition(at);
        add<BoxCollider2D>(body);
        add<Rigidbody2D>(body);
        GameObject& hit = make("HitBox", &body);
        hit.setTag("ZombieHealth");
        hit.setLayer(library().layerIndex("BlueUnit"));
        add<BoxCollider2D>(hit);
        return body;
    }
};

TEST_F(TeamTest, ARedCoatMarchesOnAPartOfTheEnemyFence) {
    TeamController& unit = redCoat({0.0f, 0.0f, 0.0f});
    GameObject* goal = unit.targetTransform.get();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->tag(), "EnemyFence");
    const Vec3 aim{goal->position().x, goal->position().y - TeamController::kAimBelowGoal, 0.0f};
    const Vec3 start = unit.gameObject().position();
    runSeconds(1.0);
    const Vec3 now = unit.gameObject().position();
    EXPECT_NEAR(distance(start, now), 1.0f, 0.05f) << "one unit a second";
    // The two legs add up to the direct distance only if the unit is on the line. With an aim 8
    // away, one unit straight ahead gives 1 + 7 = 8, while one unit sideways gives about 1 + 8.06.
    EXPECT_NEAR(distance(now, aim) + distance(start, now), distance(start, aim), 1e-3) << "straight at the aim";
}

TEST_F(TeamTest, ARedCoatDiesOnceAndRaisesTheCasualtiesTwoSecondsLater) {
    TeamController& unit = redCoat();
    unit.DealDamage(100);
    const Vec3 fallen = unit.gameObject().position();
    EXPECT_FALSE(unit.zombie_Alive);
    runSeconds(1.0);
    // A second blow halfway through the wait must neither restart the two seconds, which would
    // delay the count to 3 seconds, nor queue another report.
    unit.DealDamage(5);
    EXPECT_EQ(unit.gameObject().position(), fallen) << "a dead unit neither walks nor comes back";
    EXPECT_EQ(level().TeamDeathCount, 0) << "not yet";
    EXPECT_TRUE(unit.gameObject().activeSelf());

    // Brings the total to 2.1 seconds after the killing blow, just past the delay.
    runSeconds(1.1);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(level().TeamDeathCount, 1);
    EXPECT_EQ(progress().Casualties, 1);
    EXPECT_EQ(store.getInt("Casualties"), 1) << "saved at once";
    runSeconds(3.0);
    EXPECT_EQ(level().TeamDeathCount, 1) << "counted once, however many blows";
    EXPECT_EQ(progress().Casualties, 1);
}

TEST_F(TeamTest, ThePlayersShotsPassThroughRedCoats) {
    TeamController& unit = redCoat({0.0f, 0.0f, 0.0f});
    // Holds the unit in the line of fire, so the shot has to go through it.
    unit.move_Speed = 0.0f;
    SmartPool& pool = add<SmartPool>(make("SmartPool"));
    pool.CreateBulletAndBulletFall(templateNamed("TestBullet"), nullptr, 1);
    pool.SpawnBullet({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, NameWeapon::MP5);
    GameObject* shot = pool.bullet_Pool.front().get();
    runFrames(4); // 60 units a second: it crosses the unit
    EXPECT_GT(shot->position().x, 1.0f);
    EXPECT_TRUE(shot->activeSelf()) << "not retired by the red coat";
    // Ten is the health it started with, so the shot took nothing.
    EXPECT_EQ(unit.zombieHealth, 10);
}

TEST_F(TeamTest, TouchingAnEnemyEngagesTheFirstEnemyHitVolume) {
    // Created before the touched enemy and well out of reach, so that list order and nearness give
    // different answers.
    GameObject& first = enemy({5.0f, 3.0f, 0.0f});
    TeamController& unit = redCoat({0.0f, 0.0f, 0.0f});
    GameObject& touched = enemy({0.3f, 0.0f, 0.0f});
    runFrames(2);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
    EXPECT_EQ(unit.targetTransform.get(), first.findChild("HitBox")) << "the first listed, not the one touched";

    // The fight ends far from the fence: the unit stands until its stood-still check.
    touched.setActive(false);
    // One frame lets the ended contact be noticed: the target returns to the fence, but at about 8
    // units away the unit neither attacks nor walks.
    runFrames(1);
    EXPECT_FALSE(unit.isAttacking());
    EXPECT_EQ(unit.targetTransform->tag(), "EnemyFence");
    EXPECT_EQ(unit.move_Speed, 0.0f);
    first.setActive(false);
    runSeconds(2.5);
    EXPECT_EQ(unit.move_Speed, TeamController::kRestartSpeed);
}

TEST_F(TeamTest, TouchingTheEnemyFenceEngagesIt) {
    // With the unit at 7.6, its damage point at +0.4 falls right on the upper part at x = 8.
    TeamController& unit = redCoat({7.6f, 1.0f, 0.0f});
    runFrames(2);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
    EXPECT_EQ(unit.targetTransform->tag(), "EnemyFence");
}

// At the lower part the upper one lies beyond the engaging distance: a red coat that re-chose
// its part on every contact end was soon left standing at the fence.
TEST_F(TeamTest, AtTheFenceOnlyItsOwnFightEndingMakesItThinkAgain) {
    TeamController& unit = redCoat({7.6f, -1.0f, 0.0f});
    runFrames(2);
    ASSERT_TRUE(unit.isAttacking());
    // Repeated because a unit that chose again could land on the lower part by luck and pass a
    // single round.
    for (int i = 0; i < 8; ++i) {
        GameObject& passing = make("EnemyShot");
        // An untagged object on the enemy's shot layer: its contact begins and ends without being
        // the unit's fight.
        passing.setLayer(library().layerIndex("BlueShot"));
        passing.setPosition({7.6f, -1.0f, 0.0f});
        add<BoxCollider2D>(passing);
        add<Rigidbody2D>(passing);
        runFrames(2);
        passing.setActive(false);
        runFrames(1);
        EXPECT_TRUE(unit.isAttacking()) << "shot " << i;
    }
    // Now a real opponent comes and goes, so the unit does have to choose again, and must settle
    // on the fence beside it. Each foe is switched off before the next arrives, leaving one active
    // at a time.
    for (int i = 0; i < 8; ++i) {
        GameObject& foe = enemy({7.9f, -1.0f, 0.0f});
        runFrames(2);
        foe.setActive(false);
        runFrames(1);
        EXPECT_TRUE(unit.isAttacking()) << "still at the fence after fight " << i;
        EXPECT_EQ(unit.targetTransform->tag(), "EnemyFence");
    }
}

} // namespace
} // namespace palisade::player_test
