// The level controller: AP grants over time, war mode, coins and their banking, the HUD,
// the life bars, the rewarded video and the mission counters.
#include "units/battle_fixture.h"

#include <limits>
#include <set>

#include "core/rewarded_ad_manager.h"
#include "platform/objects/component_type.h"
#include "platform/services/run_report.h"

namespace palisade::battle_test {
namespace {

// Adds nothing to Battle beyond a suite name of its own. The callback given to level() sets
// controller fields before start-up work runs: the stored AP bonus, for one, is added on top of
// the APscore set there.
class LevelTest : public Battle {};

// With grants of 5 and 8, the player goes from 10 to 15 to 20 and the enemy from 0 to 8 to 16. The
// amounts differ so that a mix-up of the two sides would show.
TEST_F(LevelTest, GrantsApTwiceAtOneAndTwoMinutesAndNeverAgain) {
    GameplayController& g = level([](GameplayController& c) {
        c.APscore = 10;
        c.EnemyApScore = 0;
        c.ApAmountAfterTime = 5;
        c.EnemyAmountAfterTime = 8;
    });
    // Stops just short of the first minute, and the next 0.2 s carries the clock to 60.1 s, so the
    // grant is pinned to the minute itself.
    seconds(59.9);
    EXPECT_EQ(g.APscore, 10);
    EXPECT_EQ(g.EnemyApScore, 0);
    seconds(0.2);
    EXPECT_EQ(g.APscore, 15);
    EXPECT_EQ(g.EnemyApScore, 8);
    EXPECT_EQ(g.numberOfSpawns, 1);
    seconds(60.0);
    EXPECT_EQ(g.APscore, 20);
    EXPECT_EQ(g.EnemyApScore, 16);
    EXPECT_EQ(g.numberOfSpawns, 2);
    // A battle that goes on (here a fence hit every 30 s) gets nothing more.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of 30 s take the clock to about 420 s. The hit in each round keeps every
        // quiet stretch to about 30 s, below the still minute that would earn another grant.
        g.EnemyLifeCounter(50.0f);
        seconds(30.0);
    }
    EXPECT_EQ(g.APscore, 20);
    EXPECT_EQ(g.EnemyApScore, 16);
    // The HUD labels must follow the scores, not just the fields.
    EXPECT_EQ(textOf("Ap"), "20");
    EXPECT_EQ(textOf("EnemyAp"), "16");
}

// Once both sides have spent their AP and no soldier is left, nothing can happen any more; a
// whole still minute after the two grants earns both sides another, so the battle goes on.
TEST_F(LevelTest, AMinuteWithNothingHappeningAfterTheGrantsEarnsAnother) {
    GameplayController& g = level([](GameplayController& c) {
        c.APscore = 0;
        c.EnemyApScore = 0;
        c.ApAmountAfterTime = 5;
        c.EnemyAmountAfterTime = 8;
    });
    seconds(120.1);
    ASSERT_EQ(g.APscore, 10);
    // A death counts as something happening, so the still minute is measured from here, at 120.1
    // s, and not from the second grant.
    g.TeamDied(); // the last red coat falls at 120 s
    seconds(59.0);
    EXPECT_EQ(g.APscore, 10) << "a minute has not passed since the last death";
    // Only one grant has come by 240.1 s. At 180 s the last death was 59.9 s old, just too recent,
    // so the player has 10 + 5 = 15 and the enemy 16 + 8 = 24.
    seconds(61.0); // the check at 240 s finds 120 s of nothing
    EXPECT_EQ(g.APscore, 15);
    EXPECT_EQ(g.EnemyApScore, 24);
    seconds(60.0);
    EXPECT_EQ(g.APscore, 20);
    EXPECT_EQ(g.EnemyApScore, 32);
}

TEST_F(LevelTest, APauseDelaysTheGrantsByItsLength) {
    GameplayController& g = level([](GameplayController& c) { c.ApAmountAfterTime = 5; });
    seconds(10.0);
    g.PauseGame();
    seconds(30.0);
    EXPECT_EQ(time().timeScale(), 0.0f);
    g.ResumeGame();
    seconds(49.5); // 89.5 s of wall-clock time, 59.5 s of game time
    EXPECT_EQ(g.APscore, 0);
    // Game time reaches 60.5 s here, so the first grant lands although 90.5 s have gone by on the
    // wall clock.
    seconds(1.0);
    EXPECT_EQ(g.APscore, 5);
}

TEST_F(LevelTest, WarModeGrantsBothSidesTheSameEveryMinute) {
    GameplayController& g = level([](GameplayController& c) {
        // ENDLESS is only how a level asks for war mode. By the time level() returns, the goal has
        // become ENEMYFENCE and IsThisWarMode carries the difference, so later code must test the
        // flag and not the goal.
        c.teamGoal = TeamGoal::ENDLESS;
        c.ApAmountAfterTime = 5;
        c.EnemyAmountAfterTime = 8;
    });
    EXPECT_EQ(g.teamGoal, TeamGoal::ENEMYFENCE);
    EXPECT_EQ(g.IsThisWarMode, 1);
    for (int minute = 1; minute <= 4; ++minute) {
        seconds(60.0);
        EXPECT_EQ(g.APscore, 5 * minute) << "minute " << minute;
        // The enemy also gets ApAmountAfterTime: after three minutes both sides have 15, and the
        // enemy's own amount of 8 plays no part.
        EXPECT_EQ(g.EnemyApScore, 5 * minute) << "minute " << minute;
    }
    // War mode grants leave numberOfSpawns alone, unlike the two timed grants of an ordinary
    // level, which raise it to 1 and 2.
    EXPECT_EQ(g.numberOfSpawns, 0);
}

TEST_F(LevelTest, StartingApAddsTheStoredBonus) {
    // Must be set before level(), since the bonus is read at start-up: 10 + 200 = 210.
    progress().APScore = 200;
    GameplayController& g = level([](GameplayController& c) { c.APscore = 10; });
    EXPECT_EQ(g.APscore, 210);
}

TEST_F(LevelTest, EachKillCountsAndPaysOneToThreeCoins) {
    GameplayController& g = level();
    std::set<int> paid;
    // The set keeps each distinct payment, so the comparison below fails on an amount outside 1 to
    // 3 and also on one that never turns up. The many kills give each amount ample chance to
    // appear.
    for (int i = 0; i < 300; ++i) {
        const int before = g.money;
        g.EnemyDied();
        paid.insert(g.money - before);
    }
    EXPECT_EQ(paid, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(g.EnemyDeathCount, 300);
    EXPECT_EQ(textOf("Kills"), "300");
    EXPECT_EQ(g.VictoryPanel->findChild("DKills")->getComponent<Text>()->text, "300");
    g.TeamDied();
    EXPECT_EQ(g.VictoryPanel->findChild("DCasualties")->getComponent<Text>()->text, "1");
    EXPECT_EQ(world().report().fields()["kills"], 300);
}

// Each coin of a battle reaches the upgrade points once, however the player leaves.
TEST_F(LevelTest, CoinsAreBankedOnceWhateverThePlayerTakes) {
    struct Case {
        const char* name;
        bool video;
        bool quit; // quit to the menu, else restart
        int banked;
    };
    for (const Case& c : {Case{"video then quit", true, true, 14}, Case{"video then restart", true, false, 14},
                          Case{"quit alone", false, true, 7}, Case{"restart alone", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Stored progress outlives the battle of the previous case, so each case starts again from
        // 100.
        progress().UpgradePoints = 100;
        GameplayController& g = level();
        make<RewardedAdManager>("Ads", [](RewardedAdManager&, GameObject&) {});
        g.money = 7;
        if (c.video) {
            // The video doubles 7 coins to 14 and banks them at once, in memory and in the store,
            // before a frame has run. Quitting afterwards must then add nothing, or the total
            // would be 128 instead of 114.
            RewardedAdManager::instance->RewardedAd();
            EXPECT_EQ(progress().UpgradePoints, 114);
            EXPECT_EQ(store.getInt("UpgradePoints"), 114);
            frames(1);
            EXPECT_EQ(textOf("CoinsEarned"), "14");
            EXPECT_FALSE(g.AdButton->activeSelf());
        }
        // Without the video, quitting banks the 7 coins as they are, while restarting gives them
        // up.
        if (c.quit) g.QuitGame();
        else g.RestartLevel();
        frames(1); // the scene change happens at the end of the frame
        EXPECT_EQ(GameplayController::instance.get(), nullptr);
        EXPECT_EQ(progress().UpgradePoints, 100 + c.banked);
    }
}

TEST_F(LevelTest, TheVideoPaysOncePerBattle) {
    GameplayController& g = level();
    // The panel is shown first because activeInHierarchy() is also false under a hidden parent,
    // which would let the last check pass without the button being hidden.
    g.VictoryPanel->setActive(true);
    g.money = 5;
    g.DoubleReward();
    // The second call must change nothing: 5 coins become 10, not 20, and only 10 points are
    // banked.
    g.DoubleReward();
    EXPECT_EQ(g.money, 10);
    EXPECT_EQ(progress().UpgradePoints, 10);
    EXPECT_FALSE(g.VictoryPanel->findChild("AdButton")->activeInHierarchy());
}

TEST_F(LevelTest, NoVideoReadySaysSoAndPaysNothingUntilOneIs) {
    GameplayController& g = level();
    make<RewardedAdManager>("Ads", [](RewardedAdManager&, GameObject&) {});
    game.ads().setReady(false);
    g.money = 9;
    RewardedAdManager::instance->RewardedAd();
    EXPECT_TRUE(g.AdNotLoadedPanel->activeSelf());
    EXPECT_EQ(g.money, 9);
    EXPECT_EQ(progress().UpgradePoints, 0);
    EXPECT_TRUE(game.ads().shown().empty());

    // A video ready by the next press pays, and the message that there was none goes.
    game.ads().setReady(true);
    RewardedAdManager::instance->RewardedAd();
    EXPECT_EQ(g.money, 18);
    EXPECT_FALSE(g.AdNotLoadedPanel->activeSelf());
}

TEST_F(LevelTest, LifeBarsShowAHundredthOfTheHealthWithinEmptyAndFull) {
    GameplayController& g = level();
    Image& player = *world().find("Life Full")->getComponent<Image>();
    Image& enemy = *world().find("Enemy Life Full")->getComponent<Image>();
    // Fill is health / 100 held between 0 and 1: 75 gives 0.75, while 250 would give 2.5 and stops
    // at 1, and -10 stops at 0.
    for (auto [health, fill] : {std::pair{75.0f, 0.75f}, {-10.0f, 0.0f}, {250.0f, 1.0f}, {0.0f, 0.0f}}) {
        g.PlayerLifeCounter(health);
        g.EnemyLifeCounter(health);
        EXPECT_FLOAT_EQ(player.fillAmount(), fill) << health;
        EXPECT_FLOAT_EQ(enemy.fillAmount(), fill) << health;
    }
}

TEST_F(LevelTest, EveryMissionOperationRaisesItsOwnCounterByName) {
    GameplayController& g = level();
    for (int n = 1; n <= 32; ++n) {
        // Looks the operation up by its name, from CompletedMission1 to CompletedMission32, so
        // renaming or dropping one fails here.
        const OperationInfo* op = g.type()->operation("CompletedMission" + std::to_string(n));
        ASSERT_NE(op, nullptr) << n;
        // Two calls tell adding from setting to 1. An operation wired to another mission's counter
        // would leave its own short of 2.
        op->call(g, OpArg{});
        op->call(g, OpArg{});
        EXPECT_EQ(progress().completedMission(n), 2) << n;
        EXPECT_EQ(store.getInt("lvl" + std::to_string(n) + "completed"), 2) << n;
    }
}

// Stored counters stop at the largest 32-bit value: once they wrapped round to negative, and
// the overflow itself was undefined.
TEST_F(LevelTest, CountersNearTheIntegerLimitStopThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    progress().APScore = kMax;
    progress().UpgradePoints = kMax - 1;
    progress().completedMission(3) = kMax;
    GameplayController& g = level([](GameplayController& c) { c.APscore = 10; });
    EXPECT_EQ(g.APscore, kMax) << "the stored bonus added to the level's own AP";
    g.CompletedMission(3);
    g.addAP();
    g.money = kMax;
    // Doubling the coins would overflow by itself, and so would adding them to the kMax - 1 points
    // already banked. Both steps have to stop at the limit.
    g.DoubleReward();
    EXPECT_EQ(progress().completedMission(3), kMax);
    EXPECT_EQ(progress().APScore, kMax);
    EXPECT_EQ(progress().UpgradePoints, kMax);
    EXPECT_EQ(store.getInt("UpgradePoints"), kMax);
}

TEST_F(LevelTest, StoredApBonusWaitsForTheNextBattle) {
    GameplayController& g = level([](GameplayController& c) { c.APscore = 10; });
    // Only the stored bonus grows, from 0 to 100. The running battle keeps its 10 AP, because the
    // bonus is added at start-up.
    g.addAP();
    EXPECT_EQ(g.APscore, 10);
    EXPECT_EQ(store.getInt("AP"), 100);
}

TEST_F(LevelTest, BoughtTroopsLoseTheirLocksAtStart) {
    // Both 1 and 2 count as bought. The two troops left unset here keep their locks.
    progress().ArmouredLock = 1;
    progress().GatlingLock = 2;
    GameplayController& g = level();
    EXPECT_FALSE(g.ArmouredLock->activeSelf());
    EXPECT_FALSE(g.GatlingLock->activeSelf());
    EXPECT_TRUE(g.CannoneerLock->activeSelf());
    EXPECT_TRUE(g.BoomerLock->activeSelf());
}

TEST_F(LevelTest, EndPanelsShowUntilStartUpSoLabelsOnThemAreFound) {
    GameplayController& g = level();
    EXPECT_FALSE(g.gameOverPanel->activeSelf());
    EXPECT_FALSE(g.VictoryPanel->activeSelf());
    // The panel is already hidden by now, yet the kill must still reach the label on it.
    g.EnemyDied();
    EXPECT_EQ(g.VictoryPanel->findChild("DKills")->getComponent<Text>()->text, "1");
}

TEST_F(LevelTest, PauseResumeAndGameOverDriveGameTime) {
    GameplayController& g = level();
    g.PauseGame();
    EXPECT_TRUE(g.pausePanel->activeSelf());
    EXPECT_EQ(time().timeScale(), 0.0f);
    g.ResumeGame();
    EXPECT_FALSE(g.pausePanel->activeSelf());
    EXPECT_EQ(time().timeScale(), 1.0f);
    // Game over stops game time just as a pause does, and also enters the outcome in the run
    // report.
    g.GameOver();
    EXPECT_TRUE(g.gameOverPanel->activeSelf());
    EXPECT_EQ(time().timeScale(), 0.0f);
    EXPECT_EQ(world().report().fields()["outcome"], "defeat");
}

TEST_F(LevelTest, TheSlotHoldsTheFirstControllerAndEmptiesWhenAnyGoes) {
    GameplayController& first = level();
    GameplayController& second = make<GameplayController>("Second", [](GameplayController&, GameObject&) {});
    EXPECT_EQ(GameplayController::instance.get(), &first);
    // Disabling the second controller empties the slot even though the first one held it, and the
    // first does not take it back.
    second.gameObject().setActive(false);
    EXPECT_EQ(GameplayController::instance.get(), nullptr);
}

} // namespace
} // namespace palisade::battle_test
