// A cannon shell's burst: every blue coat within it is hurt, once, and nothing else is.
#include "units/battle_fixture.h"

#include "pools/shell_burst.h"
#include "units/bullet_controller.h"
#include "units/zombie_controller.h"

namespace palisade::battle_test {
namespace {

class ShellBurstTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        level();
    }
    ZombieController& blueCoat(float x) {
        ZombieController& unit = *copyOf("BlueCoat", {x, 0.0f, 0.0f}).getComponent<ZombieController>();
        unit.move_Speed = 0.0f;
        unit.zombieHealth = 1000;
        return unit;
    }
    // A shell of the player's cannon, flying from `x` toward greater x.
    GameObject& shell(float x) {
        GameObject& shot = copyOf("PlayerRocket", {x, 0.7f, 0.0f});
        shot.getComponent<BulletController>()->SetDirection({1.0f, 0.0f, 0.0f});
        shot.getComponent<BulletController>()->damage = 20;
        return shot;
    }
    const ShellBurst* burst() {
        for (GameObject* o : world().objects())
            if (const ShellBurst* b = o->getComponent<ShellBurst>()) return b;
        return nullptr;
    }
};

TEST_F(ShellBurstTest, HurtsEveryBlueCoatWithinItsRadiusOnceAndNoneBeyond) {
    // A file of men, the first one struck by the shell, two more behind him out of the shell's
    // own reach; the last stands beyond the burst.
    ZombieController& struck = blueCoat(2.0f);
    ZombieController* file[] = {&blueCoat(3.2f), &blueCoat(3.6f)};
    ZombieController& beyond = blueCoat(6.0f);
    frames(1);
    shell(-1.0f);
    seconds(1.0);
    const ShellBurst* b = burst();
    ASSERT_NE(b, nullptr) << "the shell burst where it struck";

    EXPECT_EQ(b->hits(), 3);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "the burst lasts a moment only";
    const int burstDamage = b->damage;
    EXPECT_LT(struck.zombieHealth, 1000 - burstDamage) << "the man struck takes the shell and the burst";
    for (ZombieController* unit : file) EXPECT_EQ(unit->zombieHealth, 1000 - burstDamage);
    EXPECT_EQ(beyond.zombieHealth, 1000);
}

TEST_F(ShellBurstTest, KillsAFileOfBlueCoatsAtFullHealth) {
    ZombieController* file[] = {&blueCoat(2.0f), &blueCoat(3.2f), &blueCoat(3.6f)};
    for (ZombieController* unit : file) unit->zombieHealth = 10;
    frames(1);
    shell(-1.0f);
    seconds(1.0);
    for (ZombieController* unit : file) EXPECT_LE(unit->zombieHealth, 0);
}

} // namespace
} // namespace palisade::battle_test
