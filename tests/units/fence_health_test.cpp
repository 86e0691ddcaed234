// The two fences: their stages by health, the armoury's upgrade, and the battle's end.
#include "units/battle_fixture.h"

#include <functional>

#include "platform/services/run_report.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"

namespace palisade::battle_test {
namespace {

// Strikes the player's and the enemy's fence and checks the stage shown, the life bar, the effects
// and the end of the battle. The fixture builds each fence with its stages and two particle
// effects as child objects; every test calls level() first and then hits the fence through
// DealDamage or sets its health. Health, bar, effects and panels answer within the call itself,
// while the stage is read a frame later, the stored upgrade arrives after a tenth of a second and
// the freeze of time after a full one.
class FenceTest : public Battle {
protected:
    FenceHealth& playerFence(int health) {
        return make<FenceHealth>("Fence", [&](FenceHealth& f, GameObject& o) {
            f.health = health;
            f.FullHealth = &plain("FullHealth", &o);
            f.Damaged = &plain("Damaged", &o, false);
            f.VeryDamaged = &plain("VeryDamaged", &o, false);
            f.upgraded1 = &plain("Upgraded1", &o, false);
            f.upgraded2 = &plain("Upgraded2", &o, false);
            f.upgraded3 = &plain("Upgraded3", &o, false);
            f.wood_Break_FX = &plain("Break", &o).addComponent<ParticleEffect>();
            f.wood_Explode_FX = &plain("Explode", &o).addComponent<ParticleEffect>();
        });
    }
    EnemyFenceHealth& enemyFence(int health) {
        return make<EnemyFenceHealth>("EnemyFence", [&](EnemyFenceHealth& f, GameObject& o) {
            f.health = health;
            f.FullHealth = &plain("FullHealth", &o);
            f.Damaged = &plain("Damaged", &o, false);
            f.VeryDamaged = &plain("VeryDamaged", &o, false);
            f.wood_Break_FX = &plain("Break", &o).addComponent<ParticleEffect>();
            f.wood_Explode_FX = &plain("Explode", &o).addComponent<ParticleEffect>();
        });
    }
    // The names of the stages shown, in child order.
    static std::string shown(const GameObject& fence) {
        std::string out;
        // The two effect children are active as well but are no stages, so they are passed over.
        // Two stages shown at once would give both names, so matching a single name also proves
        // that the others are hidden.
        for (const GameObject* child : fence.children())
            if (child->activeSelf() && !child->getComponent<ParticleEffect>())
                out += (out.empty() ? "" : " ") + child->name();
        return out;
    }
};

TEST_F(FenceTest, PlayerFenceShowsTheStageOfItsHealthBoundsIncluded) {
    level();
    FenceHealth& fence = playerFence(100);
    const std::pair<int, const char*> table[] = {
        {300, "Upgraded3"},  {201, "Upgraded3"},  {200, "Upgraded2"},   {151, "Upgraded2"},  {150, "Upgraded1"},
        {101, "Upgraded1"},  {100, "FullHealth"}, {76, "FullHealth"},   {75, "Damaged"},     {31, "Damaged"},
        {30, "VeryDamaged"}, {0, "VeryDamaged"},  {-40, "VeryDamaged"}, {301, "VeryDamaged"}};
    for (auto [health, stage] : table) {
        // Health is written directly because DealDamage could not reach all of these values: it
        // only lowers health and stops at 0. The upper bound belongs to each band, so 200 is still
        // Upgraded2 and 201 is Upgraded3; 301 lies above every band and shows VeryDamaged.
        fence.health = health;
        frames(1);
        EXPECT_EQ(shown(fence.gameObject()), stage) << health;
    }
}

// The enemy fence steps down at the player's plain fence's fractions of the health it started
// with (76 and 31 of 100), whatever that is: a fence of 1,400 looked whole until its last 75.
TEST_F(FenceTest, EnemyFenceShowsTheStageOfTheShareOfItsStartingHealthLeft) {
    level();
    struct Case {
        int start, health;
        const char* stage;
    };
    // The pairs sit on both sides of each bound. Of 1400, three quarters are 1050, which is
    // already Damaged while 1051 is whole; 30 percent are 420, already VeryDamaged while 421 is
    // not.
    const Case cases[] = {{100, 100, "FullHealth"},   {100, 76, "FullHealth"},    {100, 75, "Damaged"},
                          {100, 31, "Damaged"},       {100, 30, "VeryDamaged"},   {100, 0, "VeryDamaged"},
                          {1400, 1400, "FullHealth"}, {1400, 1051, "FullHealth"}, {1400, 1050, "Damaged"},
                          {1400, 421, "Damaged"},     {1400, 420, "VeryDamaged"}, {9000, 6000, "Damaged"},
                          {9000, 2000, "VeryDamaged"}};
    for (const Case& c : cases) {
        EnemyFenceHealth& fence = enemyFence(c.start);
        fence.DealDamage(c.start - c.health);
        frames(1);
        EXPECT_EQ(shown(fence.gameObject()), c.stage) << c.health << " of " << c.start;
        // The old fence goes before the next is built, so each case is judged with one fence in
        // the world.
        world().destroy(fence.gameObject());
        frames(1);
    }
}

TEST_F(FenceTest, TheStoredUpgradeArrivesATenthOfASecondAfterStart) {
    level();
    progress().FenceHealth = 200;
    FenceHealth& fence = playerFence(100);
    frames(1);
    fence.DealDamage(10); // before the upgrade: taken from the plain 100
    frames(4);
    EXPECT_EQ(fence.health, 90);
    // Five frames have passed without the upgrade; by the seventh it is in. It is added to the
    // health left, not to the starting health: 90 + 200 = 290.
    frames(2);
    EXPECT_EQ(fence.health, 290);
    frames(1);
    EXPECT_EQ(shown(fence.gameObject()), "Upgraded3");
    // 290 - 100 = 190, which falls in the band from 151 to 200.
    fence.DealDamage(100);
    frames(1);
    EXPECT_EQ(shown(fence.gameObject()), "Upgraded2");
}

TEST_F(FenceTest, EveryHitFeedsTheLifeBarAndSplintersTheWood) {
    GameplayController& g = level();
    FenceHealth& fence = playerFence(100);
    fence.DealDamage(25);
    // No frame has run since the blow, so the bar and the splinters must be updated by DealDamage
    // itself.
    EXPECT_FLOAT_EQ(g.playerLife->fillAmount(), 0.75f);
    EXPECT_EQ(fence.wood_Break_FX->timesPlayed(), 1);
    EXPECT_EQ(fence.wood_Explode_FX->timesPlayed(), 0);
    EXPECT_FALSE(g.fenceDestroyed);
}

// A full bar is the health the fence started the battle with, the stored upgrade included,
// not a flat 100: high fences used to show full until their last hundred.
TEST_F(FenceTest, EachLifeBarFallsFromTheHealthItsFenceStartedWith) {
    struct Case {
        bool enemy;
        int health, upgrade, blow;
        float fill;
    };
    // Worked through, 100 + 200 - 100 leaves 200 of 300, and 100 + 50 - 15 leaves 135 of 150. The
    // last two blows exceed the health, and the bar must stop at 0 instead of going negative.
    const Case cases[] = {{false, 100, 200, 100, 200.0f / 300.0f},
                          {false, 100, 50, 15, 135.0f / 150.0f},
                          {true, 665, 0, 165, 500.0f / 665.0f},
                          {true, 200, 0, 250, 0.0f},
                          {false, 100, 0, 130, 0.0f}};
    GameplayController& g = level();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.enemy ? "enemy " : "player's ") << c.health << " + " << c.upgrade);
        progress().FenceHealth = c.upgrade;
        std::function<void(int)> hit;
        if (c.enemy) hit = [&f = enemyFence(c.health)](int d) { f.DealDamage(d); };
        else hit = [&f = playerFence(c.health)](int d) { f.DealDamage(d); };
        Image& bar = *(c.enemy ? g.enemyLife : g.playerLife).get();
        // Half a second outlasts the upgrade's delay, so the blow is measured against the raised
        // health. In the second case the bar still stands at two thirds from the first, and the
        // new fence's upgrade has to fill it again.
        seconds(0.5);
        if (c.upgrade > 0) {
            EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f) << "upgraded and unhurt";
        }
        hit(c.blow);
        EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-5);
    }
}

// The hit that brings a fence down ends the battle and plays its cue whether it lands on 0
// or would go below.
TEST_F(FenceTest, TheFallingHitEndsTheBattleAndFreezesTimeOneSecondLater) {
    for (int blow : {10, 15}) {
        SCOPED_TRACE(blow);
        // The previous pass ended with time frozen, the battle lost and its cue played. Without a
        // fresh scene, a cleared sound list and a time scale of 1, the one-second wait would never
        // pass and the cue would be counted twice.
        game.engine().loadSceneNow(0);
        game.audio().clear();
        time().setTimeScale(1.0f);
        GameplayController& g = level();
        FenceHealth& fence = playerFence(10);
        // A blow of 10 lands exactly on 0 and one of 15 would reach -5. Everything checked before
        // the clock next moves has to come from this call.
        fence.DealDamage(blow);
        EXPECT_TRUE(g.fenceDestroyed);
        EXPECT_TRUE(g.gameOverPanel->activeSelf());
        EXPECT_FALSE(g.VictoryPanel->activeSelf());
        EXPECT_FALSE(g.smartpool->activeSelf());
        EXPECT_FALSE(g.enemySmartpool->activeSelf());
        EXPECT_EQ(fence.wood_Explode_FX->timesPlayed(), 1);
        EXPECT_EQ(plays("defeat_sting"), 1);
        EXPECT_EQ(world().report().fields()["outcome"], "defeat");
        seconds(0.95);
        EXPECT_EQ(time().timeScale(), 1.0f);
        seconds(0.1);
        EXPECT_EQ(time().timeScale(), 0.0f);
    }
}

// A fence never goes below 0, and once fallen it is struck no more: the soldiers still at
// it in the second before time freezes, or the blade that was out when it froze, change
// nothing; no splinters, explosion, cue or panel come again, and the freeze is not put off.
TEST_F(FenceTest, AFallenFenceStaysAtZeroAndIsStruckNoMore) {
    struct Case {
        bool enemy;
        int health, blow;
    };
    for (const Case& c : {Case{false, 10, 10}, Case{false, 10, 35}, Case{true, 200, 200}, Case{true, 200, 5000}}) {
        SCOPED_TRACE(testing::Message() << (c.enemy ? "enemy fence " : "our fence ") << c.health << " hit for "
                                        << c.blow);
        game.engine().loadSceneNow(0);
        game.audio().clear();
        time().setTimeScale(1.0f);
        GameplayController& g = level();
        const ObjectRef panel = c.enemy ? g.VictoryPanel : g.gameOverPanel;
        // The two fences are separate types, so small functions and references give the checks
        // below one way to strike and read either.
        std::function<void(int)> hit;
        std::function<int()> health;
        Ref<ParticleEffect> splinters, explosion;
        if (c.enemy) {
            EnemyFenceHealth& f = enemyFence(c.health);
            hit = [&f](int d) { f.DealDamage(d); };
            health = [&f] { return f.health; };
            splinters = f.wood_Break_FX;
            explosion = f.wood_Explode_FX;
        } else {
            FenceHealth& f = playerFence(c.health);
            hit = [&f](int d) { f.DealDamage(d); };
            health = [&f] { return f.health; };
            splinters = f.wood_Break_FX;
            explosion = f.wood_Explode_FX;
        }
        Image& bar = *(c.enemy ? g.enemyLife : g.playerLife).get();
        hit(c.blow);
        EXPECT_EQ(health(), 0);
        EXPECT_EQ(bar.fillAmount(), 0.0f);
        // Counted after the fall, so the cue of the falling hit is included and any later sound
        // would raise the number.
        const std::size_t sounds = game.audio().plays().size();

        panel->setActive(false); // as if its buttons had hidden it
        seconds(0.5);
        // One strike a frame fills the rest of the second after the fall. If a strike restarted
        // the countdown, time would still be running when the loop ends.
        for (int strike = 0; strike < 30; ++strike) {
            hit(3);
            frames(1);
        }
        EXPECT_EQ(health(), 0);
        // The one play belongs to the falling hit itself, which splinters the wood and also sets
        // off the explosion.
        EXPECT_EQ(splinters->timesPlayed(), 1);
        EXPECT_EQ(explosion->timesPlayed(), 1);
        EXPECT_EQ(game.audio().plays().size(), sounds) << "no cue again";
        EXPECT_FALSE(panel->activeSelf()) << "the panel is not shown again";
        EXPECT_EQ(time().timeScale(), 0.0f) << "the freeze came a second after the fall";
        if (!c.enemy) {
            EXPECT_EQ(world().report().fields()["fenceHealth"], 0) << "the run's summary too";
        }
    }
}

TEST_F(FenceTest, TheEnemyFenceFallingIsTheVictory) {
    GameplayController& g = level();
    EnemyFenceHealth& fence = enemyFence(8);
    // 20 on a fence of 8 goes past 0, yet the bar reads exactly 0. The same kind of fall that
    // means defeat on the player's side brings up the other panel and cue here.
    fence.DealDamage(20);
    EXPECT_FLOAT_EQ(g.enemyLife->fillAmount(), 0.0f);
    EXPECT_TRUE(g.VictoryPanel->activeSelf());
    EXPECT_FALSE(g.gameOverPanel->activeSelf());
    EXPECT_FALSE(g.enemySmartpool->activeSelf());
    EXPECT_EQ(plays("victory_sting"), 1);
    EXPECT_EQ(world().report().fields()["outcome"], "victory");
    seconds(1.05);
    EXPECT_EQ(time().timeScale(), 0.0f);
}

} // namespace
} // namespace palisade::battle_test
