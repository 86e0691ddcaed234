// The shots of both sides: flight, reach damage, retirement by contact or age, rockets'
// explosions.
#include "units/battle_fixture.h"

#include "units/bullet_controller.h"
#include "units/enemy_bullet_controller.h"
#include "units/zombie_controller.h"

namespace palisade::battle_test {
namespace {

// Puts shots and rockets into a running battle level and checks, frame by frame, whom they hurt,
// how they fly and when they go. A test typically takes a switched-off shot from pooled, sends it
// out through handOut, advances the clock and reads health, position or explosions. The player's
// shots are switched off when spent, so tests read activeSelf; enemy rockets are destroyed, so
// tests keep a handle and expect it to resolve to null.
class ShotTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        level();
    }
    // A pooled shot, switched off as the pool keeps it.
    GameObject& pooled(std::string_view name) {
        GameObject& shot = copyOf(name, {});
        shot.setActive(false);
        return shot;
    }
    // Switching the shot on starts its two-second life anew, so a reused shot must be inactive
    // before it comes through here. A zero direction leaves it hanging where it was put.
    GameObject& handOut(GameObject& shot, Vec3 at, Vec3 direction, int damage) {
        shot.setActive(true);
        shot.setPosition(at);
        shot.getComponent<BulletController>()->SetDirection(direction);
        shot.getComponent<BulletController>()->damage = damage;
        return shot;
    }
    // With no speed the unit stays put, and 1000 health outlasts the hits, so damage can be read
    // off as a difference.
    ZombieController& target(Vec3 at) {
        ZombieController& unit = *copyOf("BlueCoat", at).getComponent<ZombieController>();
        unit.move_Speed = 0.0f;
        unit.zombieHealth = 1000;
        return unit;
    }
    // An explosion counts only while its object is in the world; once released it drops out of the
    // number.
    std::size_t explosions() {
        std::size_t n = 0;
        for (GameObject* o : world().objects()) n += o->name() == "RocketExplosion" || o->name() == "ShellBurst";
        return n;
    }
    int hitSounds() { return plays("hit_1") + plays("hit_2"); }
};

TEST_F(ShotTest, ReachDamagesOnEveryOverlappingFrameAndTheContactRetiresIt) {
    ZombieController& unit = target({3.0f, 0.0f, 0.0f});
    frames(1);
    GameObject& shot = handOut(pooled("PlayerBullet"), {1.5f, 0.0f, 0.0f}, {}, 7);
    shot.getComponent<BulletController>()->radius = 1.5f; // reaches the unit without touching it
    frames(3);
    EXPECT_EQ(unit.zombieHealth, 1000 - 3 * 7);
    EXPECT_EQ(hitSounds(), 3);
    EXPECT_TRUE(shot.activeSelf());
    // With no reach left, any further loss comes from touching: 979 drops by one more 7 to 972.
    shot.getComponent<BulletController>()->radius = 0.0f;
    shot.setPosition({3.0f, 0.0f, 0.0f});
    frames(2);
    EXPECT_FALSE(shot.activeSelf());
    // The unit's own handling of a "Bullet" took the shot's damage once more; the shot's
    // contact itself dealt none.
    EXPECT_EQ(unit.zombieHealth, 1000 - 4 * 7);
    EXPECT_EQ(explosions(), 0u);
}

TEST_F(ShotTest, ReachFindsAWalkingUnitWhereItHasWalkedTo) {
    ZombieController& unit = target({4.0f, 0.0f, 0.0f});
    unit.move_Speed = 2.0f;
    GameObject& goal = plain("Goal");
    goal.setPosition({-4.0f, 0.08f, 0.0f});
    frames(1);
    unit.targetTransform = &goal;
    seconds(2.0);
    const Vec3 at = unit.gameObject().position();
    ASSERT_NEAR(at.x, 0.0f, 0.1f);
    // At 2 units a second the walk has gone from x = 4 to about 0. The shot hangs 2 above the
    // unit's position, beyond its reach of 1.5, so only the unit's box can be met.
    GameObject& shot = handOut(pooled("PlayerBullet"), {at.x - 0.2f, at.y + 2.0f, 0.0f}, {}, 5);
    shot.getComponent<BulletController>()->radius = 1.5f; // the unit's box, not where it started
    frames(1);
    EXPECT_EQ(unit.zombieHealth, 1000 - 5);
}

TEST_F(ShotTest, FliesAlongItsOwnAxesAndRetiresAfterTwoSeconds) {
    GameObject& shot = pooled("PlayerBullet");
    shot.getComponent<BulletController>()->collisionLayer = {};
    handOut(shot, {0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1);
    // A quarter turn points the shot's own x axis up the world's y, so 30 frames at one unit each
    // lift it from 3 to 33 and leave x at 0.
    shot.setRotation(90.0f);
    frames(30);
    EXPECT_NEAR(shot.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(shot.position().y, 3.0f + 30.0f, 0.05f);
    // 30 frames have already passed, so this stops one short of two seconds; the next frame
    // retires the shot.
    frames(framesFor(2.0) - 31);
    EXPECT_TRUE(shot.activeSelf());
    frames(1);
    EXPECT_FALSE(shot.activeSelf());
}

TEST_F(ShotTest, AShotHandedOutAgainGetsAFullLife) {
    GameObject& shot = pooled("PlayerBullet");
    handOut(shot, {0.0f, 4.0f, 0.0f}, {}, 1);
    seconds(1.5);
    shot.setActive(false); // retired early, by a hit
    handOut(shot, {0.0f, 4.0f, 0.0f}, {}, 1);
    // 1.5 + 1.95 seconds is well past one life, so the shot can only still be on if its age began
    // again at 0.
    seconds(1.95);
    EXPECT_TRUE(shot.activeSelf());
    seconds(0.1);
    EXPECT_FALSE(shot.activeSelf());
}

TEST_F(ShotTest, WithNoLayersItsReachFindsNothing) {
    ZombieController& unit = target({3.0f, 0.0f, 0.0f});
    GameObject& shot = pooled("PlayerBullet");
    shot.getComponent<BulletController>()->collisionLayer = {};
    shot.getComponent<BulletController>()->radius = 5.0f;
    handOut(shot, {1.0f, 0.0f, 0.0f}, {}, 9);
    frames(10);
    EXPECT_EQ(unit.zombieHealth, 1000);
}

TEST_F(ShotTest, FrozenTimeHoldsShotsWhereTheyAreAndAsOldAsTheyAre) {
    GameObject& shot = handOut(pooled("PlayerBullet"), {0.0f, 4.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1);
    frames(1);
    time().setTimeScale(0.0f);
    const Vec3 at = shot.position();
    // Frames go on while scaled time stands still, for longer than two whole lives of a shot.
    seconds(5.0);
    EXPECT_TRUE(shot.position() == at);
    EXPECT_TRUE(shot.activeSelf());
}

TEST_F(ShotTest, APlayerRocketExplodesOnAHitButNotAtTheEndOfItsLife) {
    target({3.0f, 0.0f, 0.0f});
    frames(1);
    GameObject& hitting = handOut(pooled("PlayerRocket"), {3.0f, 0.0f, 0.0f}, {}, 20);
    frames(2);
    EXPECT_FALSE(hitting.activeSelf());
    EXPECT_EQ(explosions(), 1u);
    // Far from the unit and without direction, this rocket meets nothing and can end only by age.
    handOut(pooled("PlayerRocket"), {-5.0f, 4.0f, 0.0f}, {}, 20);
    seconds(2.5);
    // The hit's explosion has played out and is released; a bang at the end of the second
    // rocket's life (2 s) would still be there.
    EXPECT_EQ(explosions(), 0u);
}

TEST_F(ShotTest, AnEnemyRocketExplodesWhereItsLifeEndsAndIsReleased) {
    GameObject& rocket = copyOf("EnemyRocket", {2.0f, 4.0f, 0.0f});
    const ObjectHandle handle = rocket.handle();
    rocket.getComponent<enemyBulletController>()->SetDirection({1.0f, 0.0f, 0.0f});
    seconds(1.0);
    EXPECT_NEAR(rocket.position().x, 2.0f + enemyBulletController::kRocketSpeed, 0.2f);
    seconds(1.05);
    EXPECT_EQ(world().get(handle), nullptr);
    ASSERT_EQ(explosions(), 1u);
    for (GameObject* o : world().objects()) {
        if (o->name() != "RocketExplosion") continue;
        EXPECT_NEAR(o->position().x, 2.0f + 2.0f * enemyBulletController::kRocketSpeed, 0.2f);
    }
}

TEST_F(ShotTest, AnEnemyShotTouchingThePlayersSideIsGoneWithoutABang) {
    // The rocket starts inside this volume, so contact comes within two frames, long before its
    // age could set off the explosion.
    volume("Ally", "PlayerHealth", "RedUnit", {-2.0f, 0.0f, 0.0f}, {0.5f, 1.0f});
    GameObject& rocket = copyOf("EnemyRocket", {-2.0f, 0.0f, 0.0f});
    const ObjectHandle handle = rocket.handle();
    frames(2);
    EXPECT_EQ(world().get(handle), nullptr);
    EXPECT_EQ(explosions(), 0u);
}

} // namespace
} // namespace palisade::battle_test
