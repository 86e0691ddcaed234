// The powder kegs that rise in front of our fence in the late missions can be answered: one
// shot within a second of a keg's rising stops it short of the wood; a keg left alone bites.
#include "units/battle_fixture.h"

#include "units/fence_health.h"

namespace palisade::battle_test {
namespace {

constexpr int kFirstKegMission = 25;

class RisingKegTest : public Battle {
protected:
    void play(int scene) {
        GameManager::instance->completedMission1 = 1;
        game.engine().loadSceneNow(scene);
        frames(1);
    }
    GameObject* risenKeg() {
        for (GameObject* o : world().objects())
            if (o->name() == "BlueBomber" && o->activeInHierarchy() && o->position().x < 0.0f) return o;
        return nullptr;
    }
    int fence() { return world().findWithTag("Fence")->root()->getComponent<FenceHealth>()->health; }
};

TEST_F(RisingKegTest, AKegShotWithinItsFirstSecondNeverHarmsTheFence) {
    for (const double shotAfter : {0.05, 0.5, 1.0}) {
        play(kFirstKegMission);
        GameObject* keg = nullptr;
        for (int f = 0; f < framesFor(20.0) && !keg; ++f) {
            frames(1);
            keg = risenKeg();
        }
        ASSERT_NE(keg, nullptr) << "a keg rises in the first 20 s";
        const int before = fence();
        seconds(shotAfter);
        ASSERT_TRUE(keg->activeInHierarchy()) << "still walking " << shotAfter << " s after rising";
        volume("Shot", "Bullet", "RedShot", keg->position() + Vec3{0.0f, 0.6f, 0.0f});
        seconds(2.0);
        EXPECT_FALSE(keg->activeInHierarchy()) << shotAfter;
        EXPECT_EQ(fence(), before) << "a keg shot " << shotAfter << " s after rising";
    }
}

TEST_F(RisingKegTest, AKegLeftAloneBlowsAPieceOutOfTheFence) {
    play(kFirstKegMission);
    GameObject* keg = nullptr;
    for (int f = 0; f < framesFor(20.0) && !keg; ++f) {
        frames(1);
        keg = risenKeg();
    }
    ASSERT_NE(keg, nullptr);
    const int before = fence();
    seconds(4.0);
    EXPECT_FALSE(keg->activeInHierarchy());
    EXPECT_LT(fence(), before);
}

} // namespace
} // namespace palisade::battle_test
