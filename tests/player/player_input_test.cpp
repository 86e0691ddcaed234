/*
 * Feeds simulated pointer, button and key input to a placed player and checks what the crosshair,
 * the arm and the weapon in hand make of it. The tests set the input first, then run a frame, and
 * read positions, rotations and round counts afterwards. Shots go out on the frame of a release
 * for click weapons and during the press for hold weapons, so the frame on which a button changes
 * matters. The last tests leave the player out and check the components that bound a position,
 * each on a bare object.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "player/cross_hair_bounds.h"
#include "player/player_input_controller.h"
#include "player/player_rig.h"
#include "player/player_walk_bounds.h"

namespace palisade::player_test {
namespace {

class InputTest : public PlayerTest {
protected:
    // The armoury's weapon the soldier starts with: the cannon, unless a test says otherwise.
    virtual int choice() const { return 3; }
    // The test framework calls SetUp after construction, so the virtual choice() reaches a
    // subclass's override here; a call from the constructor would not.
    void SetUp() override {
        placePlayer(choice());
        placeAim();
        runFrames(1);
    }
    // The input takes screen coordinates while the tests think in world points, hence the
    // conversion.
    void pointAt(Vec3 world) { input.setPointer(screenOf(world)); }
    // A press of "Shoot" at a world point, held for `frames`, then released on the next frame.
    void pressAndRelease(Vec3 at, int frames = 1) {
        // The pointer is in place before the press, so the first held frame already aims at the
        // target.
        pointAt(at);
        input.setPointerHeld(true);
        input.pressButton("Shoot");
        runFrames(frames);
        input.setPointerHeld(false);
        input.releaseButton("Shoot");
        // The release gets a frame of its own, because that is when a click weapon fires. One call
        // therefore advances frames + 1 frames.
        runFrames(1);
    }
    bool canShoot() const { return player->getComponent<PlayerInputController>()->canShoot; }
};

TEST_F(InputTest, DraggingMovesTheCrosshairAndOnlyTheReleaseTurnsAndFires) {
    input.setPointerHeld(true);
    input.pressButton("Shoot");
    // Each step checks the crosshair after a single frame: it follows the pointer at once, with no
    // lag to wait out.
    for (float x : {0.0f, 2.0f, 4.0f}) {
        pointAt({x, 1.0f, 0.0f});
        runFrames(1);
        EXPECT_NEAR(crosshair->position().x, x, 1e-3);
        EXPECT_NEAR(crosshair->position().y, 1.0f, 1e-3);
    }
    EXPECT_FLOAT_EQ(arm()->rotation(), 0.0f) << "no turn while dragging";
    EXPECT_EQ(held().currentBullet, 5) << "no shot while held";

    input.releaseButton("Shoot");
    runFrames(1);
    EXPECT_EQ(held().currentBullet, 4) << "exactly one attack on the release";
    // Only the direction of the turn is checked here; AimAngleTest checks exact angles.
    EXPECT_GT(arm()->rotation(), 0.0f);
}

TEST_F(InputTest, TheAimTurnsBeforeTheShotLeaves) {
    const Vec3 shoulder = arm()->position();
    // Equal offsets of 5 to the right and 5 up from the shoulder make an angle of 45 degrees.
    pressAndRelease({shoulder.x + 5.0f, shoulder.y + 5.0f, 0.0f});
    ASSERT_EQ(activeShots(pool->rocket_Bullet_Pool), 1);
    // Had the shot left before the turn, it would carry the arm's earlier rotation of 0.
    EXPECT_NEAR(pool->rocket_Bullet_Pool.front()->rotation(), 45.0f, 0.1f)
        << "the shot carries the rotation the release gave the arm";
}

// An aim offset from the shoulder and the arm rotation it must give, in degrees counterclockwise
// from straight right. The name becomes part of the test's name, so it must be unique and free of
// spaces.
struct AngleCase {
    Vec3 offset;
    float degrees;
    const char* name;
};

class AimAngleTest : public InputTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AimAngleTest, TheArmTurnsTowardTheReleasePoint) {
    const Vec3 shoulder = arm()->position();
    pressAndRelease(shoulder + GetParam().offset);
    EXPECT_NEAR(arm()->rotation(), GetParam().degrees, 0.1f);
}

// The angles are signed: (3, -3) gives -45, not 315, while (-3, 0) gives 180.
INSTANTIATE_TEST_SUITE_P(Points, AimAngleTest,
                         ::testing::Values(AngleCase{{0.0f, 3.0f, 0.0f}, 90.0f, "StraightAbove"},
                                           AngleCase{{-3.0f, 0.0f, 0.0f}, 180.0f, "StraightLeft"},
                                           AngleCase{{4.0f, 0.0f, 0.0f}, 0.0f, "StraightRight"},
                                           AngleCase{{3.0f, -3.0f, 0.0f}, -45.0f, "DownRight"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AClickWeaponFiresOncePerReleaseHoweverLongThePress) {
    // Thirty held frames and one release frame cost a single round, 5 to 4.
    pressAndRelease({5.0f, 0.0f, 0.0f}, 30);
    EXPECT_EQ(held().currentBullet, 4);
    runFrames(5);
    EXPECT_EQ(held().currentBullet, 4) << "frames without a release fire nothing";
    pressAndRelease({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(held().currentBullet, 3);
}

class GatlingInputTest : public InputTest {
protected:
    int choice() const override { return 2; }
};

TEST_F(GatlingInputTest, AHoldWeaponKeepsFiringWhileShootIsHeld) {
    ASSERT_EQ(held().defaultConfing.typeControl, TypeControlAttack::Hold);
    // Sets the interval that the count below rests on, whatever the weapon came with.
    held().defaultConfing.fireRate = 0.1f;
    runFrames(10);
    // A shot exactly 0.1 s (6 frames) after the last is refused, so shots come 7 frames apart: on
    // held frames 1, 8, 15, 22 and 29, which makes five within the 30.
    pressAndRelease({5.0f, 0.0f, 0.0f}, 30); // held for half a second, then released
    EXPECT_EQ(held().currentBullet, 0) << "five rounds in half a second: one every 0.1 s and a frame";
    EXPECT_EQ(activeShots(pool->bullet_Pool), 5);
}

TEST_F(InputTest, FrozenTimeNeitherAimsNorFires) {
    // A first shot moves the crosshair and spends a round, which gives the frozen part a known
    // state to be compared with.
    pressAndRelease({5.0f, 0.0f, 0.0f});
    ASSERT_EQ(held().currentBullet, 4);
    const Vec3 aimed = crosshair->position();
    const float turned = arm()->rotation();
    engine().time().setTimeScale(0.0f);
    input.setPointerHeld(true);
    input.pressButton("Shoot");
    // Frames still run at time scale 0; only game time stands still. Each new pointer position
    // would drag the crosshair if input were still handled.
    for (float x : {0.0f, 2.0f, -3.0f}) {
        pointAt({x, 2.0f, 0.0f});
        runFrames(1);
    }
    input.setPointerHeld(false);
    input.releaseButton("Shoot");
    runFrames(1);
    EXPECT_EQ(held().currentBullet, 4) << "no shot while paused";
    EXPECT_NEAR(crosshair->position().x, aimed.x, 1e-4);
    EXPECT_NEAR(crosshair->position().y, aimed.y, 1e-4);
    EXPECT_FLOAT_EQ(arm()->rotation(), turned);

    engine().time().setTimeScale(1.0f);
    // No new input arrives in this frame, so a release remembered from the pause would show up as
    // a drop to 3.
    runFrames(1);
    EXPECT_EQ(held().currentBullet, 4) << "a release made while paused is not kept for later";
}

TEST_F(InputTest, WithoutPermissionAReleaseAimsButDoesNotFire) {
    // Withdraws only the permission to fire. The crosshair and the arm must still follow the
    // release, here to a point straight above the shoulder, which is 90 degrees.
    player->getComponent<PlayerInputController>()->CantShoot();
    const Vec3 shoulder = arm()->position();
    pressAndRelease(shoulder + Vec3{0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(arm()->rotation(), 90.0f, 0.1f);
    EXPECT_NEAR(crosshair->position().y, shoulder.y + 2.0f, 1e-3);
    EXPECT_EQ(held().currentBullet, 5);
}

TEST_F(InputTest, ASwitchAndAReleaseInOneFrameFireTheNewWeapon) {
    // Keeps hold of the cannon, because held() names another weapon after the switch.
    WeaponController& cannon = held();
    pointAt({5.0f, 0.0f, 0.0f});
    input.pressButton("Shoot");
    runFrames(1);
    // The key and the release reach the same frame, and the switch has to be handled first. The
    // other way round the cannon would drop to 4 and the new weapon would stay at 5.
    input.pressKey(PlayerInputController::kSwitchKey);
    input.releaseButton("Shoot");
    runFrames(1);
    EXPECT_EQ(manager->currentWeaponIndex(), 0);
    EXPECT_EQ(cannon.currentBullet, 5);
    EXPECT_EQ(held().currentBullet, 4) << "the attack went to the weapon switched to";
}

TEST_F(InputTest, TheBayonetButtonStabsWhetherOrNotThePlayerMayShoot) {
    Animator* anim = player->getComponent<Animator>();
    for (bool allowed : {true, false}) {
        player->getComponent<PlayerInputController>()->canShoot = allowed;
        input.tapButton("Ammo");
        runFrames(1);
        EXPECT_EQ(anim->currentStateName(), "Stab") << "allowed " << allowed;
        // Twenty frames, a third of a second, are enough for the stab to end, so the second pass
        // starts from Idle again.
        runFrames(20);
        EXPECT_EQ(anim->currentStateName(), "Idle");
    }
}

// The bayonet button is a press of the pointer too, but not on the field: holding it leaves
// the crosshair where the last aim put it, instead of dragging it under the button.
TEST_F(InputTest, HoldingTheBayonetButtonLeavesTheCrosshairWhereItWas) {
    pressAndRelease({5.0f, 1.0f, 0.0f});
    const Vec3 aimed = crosshair->position();
    const int rounds = held().currentBullet;
    // The pointer goes far from the last aim, so any following of it during the ten held frames
    // would be plain to see.
    pointAt({-4.0f, -2.0f, 0.0f});
    input.setPointerHeld(true);
    input.pressButton("Ammo");
    runFrames(10);
    input.setPointerHeld(false);
    input.releaseButton("Ammo");
    runFrames(1);
    EXPECT_NEAR(crosshair->position().x, aimed.x, 1e-4);
    EXPECT_NEAR(crosshair->position().y, aimed.y, 1e-4);
    EXPECT_EQ(held().currentBullet, rounds) << "a stab fires nothing";
}

TEST_F(InputTest, ReleasesDuringAReloadFireNothing) {
    // Five releases empty the magazine of five; the sixth, below, finds it at 0 and starts the
    // reload instead of firing.
    for (int i = 0; i < 5; ++i) pressAndRelease({5.0f, 0.0f, 0.0f});
    ASSERT_EQ(held().currentBullet, 0);
    pressAndRelease({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(canShoot()) << "an empty magazine's release starts the reload";
    pressAndRelease({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(held().currentBullet, 0) << "releases during the reload fire nothing";
    // Outlasts the reload, after which the permission and the full magazine must both be back.
    runSeconds(1.1);
    EXPECT_TRUE(canShoot());
    EXPECT_EQ(held().currentBullet, 5);
}

// The crosshair stands for the pointer only while the battle plays. A paused or finished
// battle is left through its panel's buttons, and the menu after it has nothing but buttons:
// a mouse player needs the pointer there.
TEST_F(InputTest, TheCursorIsHiddenOnlyWhileTheBattlePlays) {
    EXPECT_FALSE(shell.cursorVisible());
    engine().time().setTimeScale(0.0f);
    runFrames(1);
    EXPECT_TRUE(shell.cursorVisible()) << "time stands still: a panel is up";
    engine().time().setTimeScale(1.0f);
    runFrames(1);
    EXPECT_FALSE(shell.cursorVisible()) << "resumed";
    // Time runs at scale 1 here, so it is the loss of the aim object alone that brings the cursor
    // back.
    world().destroy(aim->gameObject());
    runFrames(1);
    EXPECT_TRUE(shell.cursorVisible()) << "the battle is left";
}

// A starting position, where one frame must leave it, and whether it counted as inside. A point
// exactly on a limit is inside.
struct ClampCase {
    Vec3 placed;
    Vec3 expected;
    bool staysInBounds;
    const char* name;
};

class CrosshairClampTest : public BattleTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CrosshairClampTest, TheCrosshairIsKeptInsideItsRectangle) {
    GameObject& cross = make("Crosshair");
    CrossHairBounds& bounds = add<CrossHairBounds>(cross);
    bounds.MinX = -6.0f;
    bounds.MaxX = 9.0f;
    bounds.MinY = -1.5f;
    bounds.MaxY = 4.0f;
    cross.setPosition(GetParam().placed);
    runFrames(1);
    EXPECT_FLOAT_EQ(cross.position().x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(cross.position().y, GetParam().expected.y);
    // The flag tells whether the position was inside before it was corrected: it is false for x =
    // 12 although the crosshair ends at 9, within the limits.
    EXPECT_EQ(bounds.inBounds, GetParam().staysInBounds);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CrosshairClampTest,
    ::testing::Values(ClampCase{{12.0f, 1.0f, 0.0f}, {9.0f, 1.0f, 0.0f}, false, "PastMaxX"},
                      ClampCase{{-7.0f, -3.0f, 0.0f}, {-6.0f, -1.5f, 0.0f}, false, "BelowBothMinimums"},
                      ClampCase{{2.0f, -1.5f, 0.0f}, {2.0f, -1.5f, 0.0f}, true, "ExactlyOnMinY"},
                      ClampCase{{9.0f, 4.0f, 0.0f}, {9.0f, 4.0f, 0.0f}, true, "ExactlyOnBothMaximums"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result shows the order of the clamp: the minimum is applied first and the maximum last. On
// x, a start at 0 is raised to 3 and then cut to 1; the reverse order would end at 3.
TEST_F(BattleTest, ACrosshairWithLimitsTheWrongWayRoundEndsAtTheMaximum) {
    GameObject& cross = make("Crosshair");
    CrossHairBounds& bounds = add<CrossHairBounds>(cross);
    bounds.MinX = 3.0f;
    bounds.MaxX = 1.0f;
    bounds.MinY = 2.0f;
    bounds.MaxY = -2.0f;
    runFrames(1);
    EXPECT_FLOAT_EQ(cross.position().x, 1.0f);
    EXPECT_FLOAT_EQ(cross.position().y, -2.0f);
}

TEST_F(BattleTest, ThePlayerIsPinnedAtHeightMinusPointEightWhateverTheSetUpSays) {
    for (float placed : {0.0f, -3.0f, -0.5f}) {
        GameObject& soldier = make("Soldier");
        PlayerWalkBounds& pin = add<PlayerWalkBounds>(soldier);
        // These limits would let every height tried here through, so the -0.8 cannot come from
        // them.
        pin.miny = -5.0f;
        pin.maxy = 5.0f;
        soldier.setPosition({-8.0f, placed, 0.0f});
        runFrames(1);
        EXPECT_FLOAT_EQ(soldier.position().y, -0.8f) << "placed at " << placed;
        EXPECT_FLOAT_EQ(soldier.position().x, -8.0f);
        // A second move after the first frame shows that the height is enforced again later, not
        // just once at the start.
        soldier.setPosition({-8.0f, 2.0f, 0.0f});
        runFrames(1);
        EXPECT_FLOAT_EQ(soldier.position().y, -0.8f);
    }
}

} // namespace
} // namespace palisade::player_test
