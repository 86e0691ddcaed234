/*
 * Tests the weapons by calling attack, reload, switch and recharge directly, without simulated
 * presses. CallAttack on the weapon in hand makes one attempt at a shot, while the manager's
 * Attack also holds a click weapon to one shot until ResetAttack. Both depend on game time: the
 * fire rate spaces the shots and a reload takes its own wait, so frames are run between calls. The
 * magazine, the belt, the AP and the player's permission to shoot are the state these calls pass
 * between them.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "player/button_controller.h"
#include "player/player_input_controller.h"
#include "player/player_rig.h"
#include "units/bullet_controller.h"

namespace palisade::player_test {
namespace {

class WeaponTest : public PlayerTest {
protected:
    // One attack attempt on the weapon in hand, a frame after the last.
    void attack() {
        // One frame is all that separates two attempts, so attack(5) empties a magazine of five
        // only while the weapon's fireRate is shorter than a frame.
        runFrames(1);
        held().CallAttack();
    }
    void attack(int times) {
        for (int i = 0; i < times; ++i) attack();
    }
    // Reads the wait from the weapon in hand and adds a margin of 0.1 s, so the reload has ended
    // whichever frame it falls on.
    void waitReload() { runSeconds(held().WeaponReloadTime + 0.1); }
    bool canShoot() const { return player->getComponent<PlayerInputController>()->canShoot; }
    // What the two HUD labels show after the next frame.
    std::pair<std::string, std::string> labels() {
        // The labels are brought up to date during a frame, so reading them straight after a shot
        // could give the old text.
        runFrames(1);
        return {magazine->text, belt->text};
    }
};

TEST_F(WeaponTest, AShotExactlyTheFireRateAfterTheLastIsRefused) {
    placePlayer();
    WeaponController& musket = held();
    // Half a second is 30 frames, and a float holds it exactly.
    musket.defaultConfing.fireRate = 0.5f;
    // Forty frames are about 0.67 s, longer than the 0.5 s interval, so the first shot is not held
    // back.
    runFrames(40);
    musket.CallAttack();
    ASSERT_EQ(musket.currentBullet, 4);
    const double fired = musket.lastShotTime();

    runFrames(30);
    // Makes sure the clock stands right on the limit; otherwise the refusal below would not show
    // that the comparison is strict.
    ASSERT_NEAR(now(), fired + musket.defaultConfing.fireRate, 1e-12);
    musket.CallAttack();
    EXPECT_EQ(musket.currentBullet, 4) << "a shot exactly fireRate after the last";
    runFrames(1);
    musket.CallAttack();
    EXPECT_EQ(musket.currentBullet, 3) << "a frame later the shot leaves";
}

TEST_F(WeaponTest, MagazineAndBeltFollowTheWorkedExample) {
    placePlayer();
    // Exactly the price of one recharge, which is spent near the end of the example.
    level().APscore = 10;
    EXPECT_EQ(labels(), std::make_pair(std::string("5"), std::string("12")));

    attack(5);
    EXPECT_EQ(labels(), std::make_pair(std::string("0"), std::string("12")));
    // The counter falls with the shots, 12 to 7, while the belt label keeps 12 until the reload.
    EXPECT_EQ(held().bulletCounter, 7);

    attack(); // an empty magazine reloads instead of firing
    EXPECT_TRUE(held().isReloading());
    waitReload();
    EXPECT_EQ(labels(), std::make_pair(std::string("5"), std::string("7")));

    // Five shots and a sixth attempt that starts the reload. The belt goes from 7 to 2.
    attack(6);
    waitReload();
    EXPECT_EQ(labels(), std::make_pair(std::string("5"), std::string("2")));

    // Two rounds on the belt are still enough to allow a reload, and it fills the whole magazine:
    // 2 - 5 leaves -3.
    attack(6);
    waitReload();
    EXPECT_EQ(labels(), std::make_pair(std::string("5"), std::string("-3")));
    EXPECT_EQ(held().bulletCounter, 0) << "a negative belt holds the counter at 0";

    attack(5);
    attack(); // the magazine empties once more and no reload starts
    EXPECT_FALSE(held().isReloading());
    EXPECT_EQ(labels(), std::make_pair(std::string("0"), std::string("-3")));

    // The recharge adds 10 to both numbers, the belt from -3 to 7 and the counter from 0 to 10.
    // After the next reload the belt label reads 10.
    held().RechargeAmmoButton();
    EXPECT_EQ(held().beltMax, 7);
    EXPECT_EQ(held().bulletCounter, 10);
    EXPECT_EQ(level().APscore, 0);
    attack();
    waitReload();
    EXPECT_EQ(labels(), std::make_pair(std::string("5"), std::string("10")));
}

TEST_F(WeaponTest, AReloadIsRefusedWithRoundsInTheMagazineOrAnEmptyBelt) {
    placePlayer();
    WeaponController& musket = held();
    musket.reload();
    EXPECT_FALSE(musket.isReloading()) << "rounds still in the magazine";
    EXPECT_TRUE(canShoot());

    attack(5);
    musket.beltMax = 0;
    musket.reload();
    EXPECT_FALSE(musket.isReloading()) << "nothing on the belt";
    // An attack on an empty magazine is the other way into a reload, and an empty belt must stop
    // it there too.
    musket.CallAttack();
    EXPECT_FALSE(musket.isReloading());

    // Only the belt changes here, the magazine is still empty, so the belt alone was what refused
    // the reload.
    musket.beltMax = 12;
    musket.reload();
    EXPECT_TRUE(musket.isReloading());
    EXPECT_FALSE(canShoot()) << "the player cannot fire while reloading";
    waitReload();
    EXPECT_TRUE(canShoot());
    EXPECT_EQ(musket.currentBullet, 5);
}

TEST_F(WeaponTest, PuttingAWeaponAwayMidReloadGivesTheShootPermissionBack) {
    placePlayer(3);
    WeaponController& cannon = held();
    attack(5);
    attack();
    ASSERT_TRUE(cannon.isReloading());
    ASSERT_FALSE(canShoot());

    // The switch has to end the reload and return the permission itself; otherwise the weapon now
    // in hand could not fire.
    manager->SwitchWeapon();
    EXPECT_TRUE(canShoot());
    EXPECT_EQ(cannon.currentBullet, 0) << "the magazine stays as it was";
    EXPECT_EQ(cannon.beltMax, 12);

    // Longer than the cannon's reload, so one still running in the background would have filled
    // the magazine by now.
    runSeconds(2.0);
    manager->SwitchWeapon();
    ASSERT_EQ(&held(), &cannon);
    EXPECT_EQ(cannon.currentBullet, 0) << "the ended reload never refilled it";
    attack();
    EXPECT_TRUE(cannon.isReloading()) << "the next attack with it reloads again";
}

TEST_F(WeaponTest, ClickFiresOncePerFireActionAndHoldOnEveryAttack) {
    placePlayer(2);
    // The input layer clears the latch on every frame without a release; here only the test does.
    player->getComponent<PlayerInputController>()->setEnabled(false);
    WeaponController& gatling = held();
    for (int i = 0; i < 3; ++i) {
        // The same 0.15 s wait is used for both weapons, so the difference in rounds comes from
        // their control type and not from the fire rate.
        runSeconds(0.15);
        manager->Attack();
    }
    EXPECT_EQ(gatling.currentBullet, 2) << "hold: every attack fires, spaced by the fire rate";

    manager->SwitchWeapon();
    WeaponController& musket = held();
    for (int i = 0; i < 3; ++i) {
        runSeconds(0.15);
        manager->Attack();
    }
    EXPECT_EQ(musket.currentBullet, 4) << "click: one shot until the fire input clears";
    // Stands for a frame without a release: it clears the latch, and the next attack fires again,
    // 4 to 3.
    manager->ResetAttack();
    runSeconds(0.15);
    manager->Attack();
    EXPECT_EQ(musket.currentBullet, 3);
}

struct SwitchCase {
    int choice;
    std::vector<int> after; // weapon index after each switch
};

class WeaponSwitchTest : public PlayerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(WeaponSwitchTest, TheSwitchTogglesBetweenTheArmourysWeaponAndTheFirst) {
    const SwitchCase& c = GetParam();
    placePlayer(c.choice);
    EXPECT_EQ(manager->currentWeaponIndex(), c.choice);
    for (int expected : c.after) {
        manager->SwitchWeapon();
        EXPECT_EQ(manager->currentWeaponIndex(), expected);
        // Counts the weapon objects that are switched on, since a correct index alone would not
        // show a second weapon left visible.
        int active = 0;
        for (const char* name : {"Musket", "LongRifle", "Gatling", "Cannon"})
            active += arm()->findChild(name)->activeSelf();
        EXPECT_EQ(active, 1) << "one weapon in hand";
    }
}

// The switch goes between the chosen slot and slot 0. With choice 3 that gives 0, 3, 0; with
// choice 0 both are the same slot and the index stays at 0.
INSTANTIATE_TEST_SUITE_P(Choices, WeaponSwitchTest,
                         ::testing::Values(SwitchCase{3, {0, 3, 0}}, SwitchCase{0, {0, 0}}, SwitchCase{1, {0, 1}}),
                         [](const auto& info) { return "Choice" + std::to_string(info.param.choice); });

TEST_F(WeaponTest, TheArmPoseAndTheAnimationFollowTheWeaponInHand) {
    placePlayer(3);
    auto* armSprite = arm()->getComponent<SpriteRenderer>();
    Animator* anim = player->getComponent<Animator>();
    EXPECT_EQ(armSprite->sprite.name, "arm_two");
    EXPECT_EQ(anim->getInteger("TypeWeapon"), 2);
    // The sprite and the animation value are read with no frame in between, so the switch must set
    // both at once.
    manager->SwitchWeapon();
    EXPECT_EQ(armSprite->sprite.name, "arm_one");
    EXPECT_EQ(anim->getInteger("TypeWeapon"), 1);
}

TEST_F(WeaponTest, EachShotKindsPoolIsFilledOnceByTheFirstGunOfThatKind) {
    placePlayer(3); // the cannon starts first
    EXPECT_EQ(pool->rocket_Bullet_Pool.size(), 100u);
    EXPECT_TRUE(pool->bullet_Pool.empty()) << "a rocket gun fills only the rocket pool";
    EXPECT_TRUE(level().rocket_Bullet_Created);

    manager->SwitchWeapon();
    // The musket becomes active for the first time with the switch and needs a frame to start,
    // which is when it fills the pool.
    runFrames(1);
    EXPECT_EQ(pool->bullet_Pool.size(), 100u) << "the first bullet gun to start fills the bullet pool";
    EXPECT_EQ(pool->rocket_Bullet_Pool.size(), 100u);

    // Another bullet gun starting later shares the pool.
    auto& rifle = *arm()->findChild("LongRifle");
    rifle.setActive(true);
    runFrames(1);
    EXPECT_EQ(pool->bullet_Pool.size(), 100u);
    EXPECT_EQ(activeShots(pool->bullet_Pool), 0);
}

TEST_F(WeaponTest, AShotLeavesTheMuzzleAlongTheArmWithItsDamage) {
    placePlayer(1);
    // An angle other than 0, so a shot that ignored the arm's rotation would be noticed.
    arm()->setRotation(30.0f);
    runFrames(2);
    manager->Attack();
    ASSERT_EQ(activeShots(pool->bullet_Pool), 1);
    // The pool hands out its first free entry, so the only shot in flight is the one at the front.
    GameObject* shot = pool->bullet_Pool.front().get();
    const Vec3 muzzle = arm()->findChild("LongRifle")->findChild("Muzzle")->position();
    EXPECT_NEAR(shot->position().x, muzzle.x, 1e-4);
    EXPECT_NEAR(shot->position().y, muzzle.y, 1e-4);
    EXPECT_NEAR(shot->rotation(), 30.0f, 1e-4);
    EXPECT_EQ(shot->getComponent<BulletController>()->damage, 10);
    EXPECT_EQ(plays("PlayerAttackSource", "long_rifle_shot"), 1);
}

// The button fills whatever is in hand, the armoury's weapon or the musket switched to, at
// that weapon's own price; it shows the price and dims while the AP is short of it.
struct AmmoCase {
    int choice;
    bool switchedToMusket;
};

class AmmoButtonTest : public WeaponTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoButtonTest, FillsTheWeaponInHandAtItsOwnPrice) {
    const char* const names[] = {"Musket", "LongRifle", "Gatling", "Cannon"};
    placePlayer(GetParam().choice);
    // Gives the weapons four different prices, 10, 15, 20 and 25, so charging another weapon's
    // price would leave a different rest of AP.
    for (int i = 0; i < 4; ++i) weapon(names[i]).RechargePrice = 10 + 5 * i;
    buttonController& button = add<buttonController>(make("AmmoButton"));
    Image& face = add<Image>(make("Icon"));
    Text& price = add<Text>(make("Cost"));
    button.face = Ref<Image>(&face);
    button.price = Ref<Text>(&price);
    runFrames(1);
    if (GetParam().switchedToMusket) manager->SwitchWeapon();
    WeaponController& inHand = held();
    ASSERT_EQ(&inHand, &weapon(names[GetParam().switchedToMusket ? 0 : GetParam().choice]));
    const int cost = inHand.RechargePrice;
    // Pays for one fill and leaves 3, less than the lowest price of 10, so the second click must
    // be refused.
    level().APscore = cost + 3;
    runFrames(1);
    EXPECT_EQ(price.text, std::to_string(cost) + " AP");
    EXPECT_TRUE(button.affordable());
    const Color lit = face.color;

    button.AddAmmo();
    EXPECT_EQ(inHand.beltMax, 12 + inHand.BulletRechargeAmount);
    // The other three belts must keep their starting 12, as the fill goes to the weapon in hand
    // alone.
    for (const char* other : names) {
        if (&weapon(other) != &inHand) {
            EXPECT_EQ(weapon(other).beltMax, 12) << other;
        }
    }
    EXPECT_EQ(level().APscore, 3);
    EXPECT_EQ(plays("SpawnButtonSource", "click_2"), 1);

    runFrames(1);
    EXPECT_FALSE(button.affordable());
    EXPECT_NE(face.color.r, lit.r) << "a button the AP cannot pay for is dimmed";
    button.AddAmmo();
    EXPECT_EQ(inHand.beltMax, 12 + inHand.BulletRechargeAmount) << "too little AP";
    EXPECT_EQ(level().APscore, 3);
    EXPECT_EQ(plays("SpawnButtonSource", "click_2"), 2) << "the sound plays all the same";
}

// Choice 0 has no switched case, because switching from the musket keeps the musket in hand.
INSTANTIATE_TEST_SUITE_P(EachWeapon, AmmoButtonTest,
                         ::testing::Values(AmmoCase{0, false}, AmmoCase{1, false}, AmmoCase{2, false},
                                           AmmoCase{3, false}, AmmoCase{1, true}, AmmoCase{2, true},
                                           AmmoCase{3, true}));

} // namespace
} // namespace palisade::player_test
