/*
 * Checks what a blow does to the player: health goes down, the life bar follows, and a blow that
 * brings health to zero or below runs the death steps and opens the defeat panel. The setup makes
 * the bar, the panel and three hidden blood effects around a placed player. The tests then deal
 * damage directly and look at the results without running a frame, so all the effects must happen
 * inside the call.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/graphics/ui.h"
#include "player/player_health.h"
#include "player/player_rig.h"

namespace palisade::player_test {
namespace {

class PlayerHealthTest : public PlayerTest {
protected:
    void SetUp() override {
        // The bar is not handed to the health component anywhere in this setup, so it must keep
        // this name and exist before the first frame.
        GameObject& bar = make("Life Full");
        lifeBar = &add<Image>(bar);
        panel = &make("GameOverPanel");
        level().gameOverPanel = ObjectRef(panel);
        placePlayer();
        health = &add<PlayerHealth>(*player);
        for (int i = 0; i < 3; ++i) {
            GameObject& blood = make("Blood" + std::to_string(i), player);
            blood.setActive(false);
            health->blood_FX.emplace_back(&blood);
        }
        runFrames(1);
    }
    int bloodShown() const {
        int n = 0;
        for (const ObjectRef& b : health->blood_FX) n += b->activeSelf();
        return n;
    }

    Image* lifeBar = nullptr;
    GameObject* panel = nullptr;
    PlayerHealth* health = nullptr;
};

TEST_F(PlayerHealthTest, AWoundShowsOnTheLifeBar) {
    health->DealDamage(30);
    EXPECT_EQ(health->health, 70);
    EXPECT_FLOAT_EQ(lifeBar->fillAmount(), 0.7f);
    EXPECT_TRUE(level().playerAlive);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlayerHealthTest, ALethalBlowRunsTheDeathStepsAndEndsTheBattle) {
    for (int damage : {100, 150}) {
        // Both rounds use the same player, so everything the first death changed is put back: 100
        // lands exactly on 0, and 150 goes on to -50 while the bar stays at 0.
        health->health = 100;
        level().playerAlive = true;
        level().teamAlive = true;
        panel->setActive(false);
        health->DealDamage(damage);
        EXPECT_EQ(health->health, 100 - damage) << "no clamp at 0";
        EXPECT_FLOAT_EQ(lifeBar->fillAmount(), 0.0f);
        EXPECT_FALSE(level().playerAlive);
        EXPECT_FALSE(level().teamAlive);
        EXPECT_TRUE(player->getComponent<Animator>()->isTriggerSet("Dead"));
        EXPECT_GE(bloodShown(), 1);
        EXPECT_TRUE(panel->activeSelf()) << "the defeat panel";
        EXPECT_EQ(engine().time().timeScale(), 0.0f) << "game time stops at once";
        engine().time().setTimeScale(1.0f);
    }
}

TEST_F(PlayerHealthTest, EveryFurtherLethalBlowRepeatsTheDeath) {
    health->DealDamage(100);
    // Hidden again so that only a later blow can be the one that opens it.
    panel->setActive(false);
    // Blood effects are picked at random; enough blows show more than one.
    for (int i = 0; i < 12; ++i) health->DealDamage(1);
    EXPECT_EQ(health->health, -12);
    EXPECT_TRUE(panel->activeSelf()) << "the defeat opens again";
    // Two and not three, since random picks may repeat.
    EXPECT_GE(bloodShown(), 2);
}

} // namespace
} // namespace palisade::player_test
