// What one shot of each of the player's guns does to the enemy, through the allied pool's
// damage table: the long rifle drops an armoured man in fewer shots than the musket.
#include "units/battle_fixture.h"

#include "pools/smart_pool.h"
#include "units/zombie_controller.h"

namespace palisade::battle_test {
namespace {

class WeaponReachTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        level();
        pool = &make<SmartPool>("Pool", [](SmartPool&, GameObject&) {});
        pool->CreateBulletAndBulletFall(*gameContent().templateNamed("PlayerBullet"), nullptr, 10);
    }
    // Shots of `kind`, half a second apart, until the man at x = 3 falls; 0 if he never does.
    int shotsToDrop(const char* templateName, NameWeapon kind) {
        ZombieController& man = *copyOf(templateName, {3.0f, 0.0f, 0.0f}).getComponent<ZombieController>();
        man.move_Speed = 0.0f;
        frames(1);
        for (int shots = 1; shots <= 20; ++shots) {
            pool->SpawnBullet({-1.0f, 0.7f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, kind);
            seconds(0.5);
            if (man.zombieHealth <= 0) return shots;
        }
        return 0;
    }
    SmartPool* pool = nullptr;
};

TEST_F(WeaponReachTest, TheLongRifleDropsAnArmouredManInFewerShotsThanTheMusket) {
    const int musket = shotsToDrop("BlueArmoured", NameWeapon::PISTOL);
    const int rifle = shotsToDrop("BlueArmoured", NameWeapon::MP5);
    ASSERT_GT(musket, 0);
    ASSERT_GT(rifle, 0);
    EXPECT_LT(rifle, musket);
    EXPECT_LE(rifle, 2);
}

TEST_F(WeaponReachTest, OneBallOfTheLongRifleDropsABlueCoat) { EXPECT_EQ(shotsToDrop("BlueCoat", NameWeapon::MP5), 1); }

} // namespace
} // namespace palisade::battle_test
