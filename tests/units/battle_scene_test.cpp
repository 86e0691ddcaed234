// The battle scenes as the game ships them: the shared layout, the tuning of each battle,
// and whole battles played headless through their own buttons.
#include "units/battle_fixture.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/objects/binding.h"
#include "platform/objects/component_type.h"
#include "platform/services/run_report.h"
#include "player/weapon_controller.h"
#include "pools/enemy_smartpool.h"
#include "pools/smart_pool.h"
#include "units/armoured_unit.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/ranged_unit.h"
#include "units/suicide_bomber.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"
#include "units/zombie_spawner.h"

namespace palisade::battle_test {
namespace {

// Scenes 1 to 32 are the missions and 33 to 35 the war mode battles; scene 0 is the main menu.
constexpr int kMissions = 32;
constexpr int kLastBattle = 35;

class BattleSceneTest : public Battle {
protected:
    // Passes the seed on, so that a subclass can play its battles with another one.
    explicit BattleSceneTest(std::uint64_t seed = 1) : Battle(seed) {}

    // Replaces the running scene at once and gives the new one a frame to start. Tests call it
    // several times in a row, and progress held by the GameManager carries over unless they reset
    // it.
    void play(int scene) {
        GameManager::instance->completedMission1 = 1; // past the first battle's tutorial
        game.engine().loadSceneNow(scene);
        frames(1);
    }
    // Hides the fixture's level(): here the controller comes from the loaded scene and none is
    // built. It needs play() or a boot into a battle first.
    GameplayController& level() { return *GameplayController::instance.get(); }
    void click(const std::string& path) {
        GameObject* o = nullptr;
        // Goes by the full path from the root, because names such as AdButton and RestartButton
        // occur in more than one panel. If two objects share a path, the later one is taken.
        for (GameObject* candidate : world().objects()) {
            std::string full;
            for (GameObject* p = candidate; p; p = p->parent()) full = "/" + p->name() + full;
            if (full == path) o = candidate;
        }
        ASSERT_NE(o, nullptr) << path;
        // A button in a closed panel fails here, so a test can press only what the player could
        // see. The assertion leaves just this helper; the test itself goes on after it.
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->getComponent<Button>()->click();
    }
    // Reads what a button is bound to without pressing it, in the order of the bindings, so
    // buttons of hidden panels can be checked too. A path that matches nothing gives an empty
    // list.
    std::vector<std::string> operationsOf(const std::string& path) {
        std::vector<std::string> out;
        for (GameObject* candidate : world().objects()) {
            std::string full;
            for (GameObject* p = candidate; p; p = p->parent()) full = "/" + p->name() + full;
            if (full != path) continue;
            for (const Binding& b : candidate->getComponent<Button>()->onClick) out.push_back(b.operation->name);
        }
        return out;
    }
};

TEST_F(BattleSceneTest, EveryBattleHasItsPiecesInPlace) {
    for (int scene = 1; scene <= kLastBattle; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        play(scene);
        ASSERT_NE(GameplayController::instance.get(), nullptr);
        GameplayController& g = level();
        for (const char* label : {"EnemyAp", "Ap", "Kills", "Casualties", "CoinsEarned"})
            EXPECT_NE(world().find(label), nullptr) << label;
        EXPECT_TRUE(g.playerLife && g.enemyLife && g.DEnemyCounter_Text && g.DTeamCounter_Text);
        EXPECT_FALSE(g.gameOverPanel->activeSelf());
        EXPECT_FALSE(g.VictoryPanel->activeSelf());
        EXPECT_EQ(g.smartpool->name(), "SmartPool");
        for (const char* lock : {"ArmouredLock", "CannoneerLock", "BoomerLock", "GatlingLock"})
            EXPECT_NE(world().find(lock), nullptr) << lock;

        std::vector<GameObject*> parts;
        world().findAllWithTag("Fence", parts);
        EXPECT_GE(parts.size(), 3u);
        // The list serves both sides in turn, so the second search has to replace what the first
        // one found: a part left over from x below -6 would fail the check for x above 7.
        for (GameObject* part : parts) EXPECT_LT(part->position().x, -6.0f);
        world().findAllWithTag("EnemyFence", parts);
        EXPECT_GE(parts.size(), 3u);
        for (GameObject* part : parts) EXPECT_GT(part->position().x, 7.0f);

        EnemySmartpool* director = EnemySmartpool::instance.get();
        ASSERT_NE(director, nullptr);
        // The enemy's troops start from the director's place, which has to lie on the far side of
        // the point x = 7 that their fence parts are measured against.
        EXPECT_GT(director->gameObject().position().x, 8.0f);
        EXPECT_TRUE(director->AreBlueCoatsInThisLevel);
        EXPECT_GT(director->howQuicklyBlueCoatsSpawnMin, 0.0f);
        EXPECT_GE(director->howQuicklyBlueCoatsSpawnMax, director->howQuicklyBlueCoatsSpawnMin);

        std::vector<std::string> onContinue = operationsOf("/Canvas/VictoryPanel/Box/ContinueButton");
        std::vector<std::string> onFightAgain = operationsOf("/Canvas/VictoryPanel/Box/RestartButton");
        // Leaving the scene has to come last in the list, after the win is recorded. For scene 5
        // the two lists are CompletedMission5 with QuitGame, and CompletedMission5 with
        // RestartLevel.
        EXPECT_EQ(onContinue.back(), "QuitGame");
        EXPECT_EQ(onFightAgain.back(), "RestartLevel");
        if (scene <= kMissions) {
            const std::string won = "CompletedMission" + std::to_string(scene);
            EXPECT_EQ(onContinue, (std::vector<std::string>{won, "QuitGame"}));
            EXPECT_EQ(onFightAgain, (std::vector<std::string>{won, "RestartLevel"})) << "a win fought again is kept";
            EXPECT_EQ(g.IsThisWarMode, 0);
        } else {
            // War mode battles record no mission, so each button is left with the one operation
            // that leaves or restarts.
            EXPECT_EQ(onContinue.size(), 1u);
            EXPECT_EQ(onFightAgain.size(), 1u);
            EXPECT_EQ(g.IsThisWarMode, 1);
        }
    }
}

// Each troop kind of either army is what its name says, and each enemy kind (and a risen
// soldier) takes the field in some battle.
TEST_F(BattleSceneTest, EveryTroopKindIsWiredAndFielded) {
    using Check = bool (*)(const GameObject&);
    const Check armoured = [](const GameObject& o) { return o.getComponent<ArmouredUnit>() != nullptr; };
    const Check ranged = [](const GameObject& o) { return o.getComponent<RangedUnit>() != nullptr; };
    const Check bomber = [](const GameObject& o) { return o.getComponent<SuicideBomber>() != nullptr; };
    // Makes a real copy at height 80, away from the fighting, looks at its components and removes
    // it. The kind and the side must both fit, and an empty template slot counts as wrong.
    const auto isKind = [&](const ObjectTemplate* t, Check check, bool enemy) {
        if (!t) return false;
        GameObject& o = world().instantiate(*t, {0.0f, 80.0f, 0.0f});
        const bool ok = check(o) && (enemy ? o.getComponent<ZombieController>() != nullptr
                                           : o.getComponent<TeamController>() != nullptr);
        world().destroy(o);
        return ok;
    };
    bool fielded[4] = {};
    bool risen = false;
    for (int scene = 1; scene <= kLastBattle; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        play(scene);
        const EnemySmartpool& d = *EnemySmartpool::instance.get();
        const SmartPool& p = *SmartPool::instance.get();
        EXPECT_TRUE(isKind(d.Amroured, armoured, true) && isKind(p.Amroured, armoured, false));
        EXPECT_TRUE(isKind(d.cannoneer, ranged, true) && isKind(p.cannoneer, ranged, false));
        EXPECT_TRUE(isKind(d.suicider, bomber, true) && isKind(p.suicider, bomber, false));
        EXPECT_TRUE(isKind(d.Gatling, ranged, true) && isKind(p.Gatling, ranged, false));
        const bool flags[4] = {d.AreArmouredInThisLevel, d.AreCannoneerInThisLevel, d.AreSuiciderInThisLevel,
                               d.AreGatlingInThisLevel};
        // Collected over all the battles: a kind may be missing from many of them and needs to be
        // switched on in just one.
        for (int k = 0; k < 4; ++k) fielded[k] = fielded[k] || flags[k];
        for (GameObject* o : world().objects()) risen = risen || o->getComponent<ZombieSpawner>() != nullptr;
        frames(1);
    }
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(fielded[k]) << "kind " << k;
    EXPECT_TRUE(risen);
}

// Each mission has a twist of its own (a stronger fence, a bigger army, waves), so one mission
// may be harder than the next; over the campaign every measure still rises, quarter by quarter.
TEST_F(BattleSceneTest, MissionsGrowHarderOverTheCampaign) {
    // What the director and the enemy fence are set to in one mission, read from the loaded scene.
    // A smaller interval means a harder battle, while the other three grow.
    struct Tuning {
        int enemyAp, enemyGrant, enemyFence;
        float interval;
    };
    std::vector<Tuning> missions;
    for (int scene = 1; scene <= kMissions; ++scene) {
        play(scene);
        // A level in waves loses the ticks of its lulls: over the battle its column comes as
        // often as one whose ticks come that much further apart.
        const EnemySmartpool& d = *EnemySmartpool::instance.get();
        // Waves of 20 s with lulls of 10 s give 30 / 20 = 1.5, so an interval of 2 s counts as 3
        // s. Without waves or lulls the factor is 1, which also keeps a zero length out of the
        // division.
        const float waves =
            d.waveLength > 0.0f && d.lullLength > 0.0f ? (d.waveLength + d.lullLength) / d.waveLength : 1.0f;
        missions.push_back({level().EnemyApScore, level().EnemyAmountAfterTime,
                            world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->health,
                            d.howQuicklyBlueCoatsSpawnMin * waves});
    }
    // Takes the fifth smallest of a quarter's eight values, so a single unusual mission doesn't
    // decide the result. Values 1 to 8 give 5. Quarter 1 covers indices 8 to 15, which are scenes
    // 9 to 16.
    const auto quarter = [&](int q, auto measure) {
        std::vector<float> values;
        for (int i = 8 * q; i < 8 * q + 8; ++i) values.push_back(static_cast<float>(measure(missions[i])));
        std::nth_element(values.begin(), values.begin() + 4, values.end());
        return values[4];
    };
    for (int q = 1; q < 4; ++q) {
        EXPECT_GT(quarter(q, [](const Tuning& t) { return t.enemyAp; }),
                  quarter(q - 1, [](const Tuning& t) { return t.enemyAp; }))
            << q;
        EXPECT_GT(quarter(q, [](const Tuning& t) { return t.enemyGrant; }),
                  quarter(q - 1, [](const Tuning& t) { return t.enemyGrant; }))
            << q;
        EXPECT_GT(quarter(q, [](const Tuning& t) { return t.enemyFence; }),
                  quarter(q - 1, [](const Tuning& t) { return t.enemyFence; }))
            << q;
        // The comparison turns round here, because blue coats that come at shorter intervals make
        // the battle harder.
        EXPECT_LT(quarter(q, [](const Tuning& t) { return t.interval; }),
                  quarter(q - 1, [](const Tuning& t) { return t.interval; }))
            << q;
    }
    // Beyond the steady rise, the last mission's starting AP with two grants must be more than
    // double the first's. If the first had 10 and grants of 5, the last would need more than 40.
    EXPECT_GT(missions.back().enemyAp + 2 * missions.back().enemyGrant,
              2 * (missions.front().enemyAp + 2 * missions.front().enemyGrant));
}

TEST_F(BattleSceneTest, PausesResumesRestartsAndQuitsThroughItsButtons) {
    play(1);
    GameplayController* first = &level();
    // Coins that the restart below has to drop: afterwards neither the new level nor the upgrade
    // points may hold any of the 6.
    first->money = 6;
    click("/Canvas/HUD/PauseButton");
    EXPECT_EQ(time().timeScale(), 0.0f);
    // find() passes over objects that are switched off, so finding the panel means it is shown,
    // and null means it is hidden.
    EXPECT_TRUE(world().find("PausePanel"));
    click("/Canvas/PausePanel/Box/ResumeButton");
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_FALSE(world().find("PausePanel"));

    click("/Canvas/HUD/PauseButton");
    // Pressed while time stands still. The new battle has to start with the time scale back at 1,
    // or it would be frozen.
    click("/Canvas/PausePanel/Box/RestartButton");
    frames(2);
    EXPECT_EQ(game.engine().scenes().active().buildIndex, 1);
    EXPECT_EQ(time().timeScale(), 1.0f);
    ASSERT_NE(GameplayController::instance.get(), nullptr);
    EXPECT_EQ(level().money, 0);
    EXPECT_EQ(progress().UpgradePoints, 0);

    level().money = 4;
    click("/Canvas/HUD/PauseButton");
    click("/Canvas/PausePanel/Box/MenuButton");
    frames(1);
    EXPECT_EQ(game.engine().scenes().active().buildIndex, 0);
    // Going to the menu banks the 4 coins, unlike the restart above, and they must reach the store
    // as well as the progress in memory.
    EXPECT_EQ(progress().UpgradePoints, 4);
    EXPECT_EQ(store.getInt("UpgradePoints"), 4);
}

// The victory panel shows the stars and the coins earned, the mission's own reward with the
// kills', and what the video would make of them; the mission keeps its stars in the store.
TEST_F(BattleSceneTest, AWonMissionIsRecordedByItsContinueButton) {
    play(7);
    level().money = 10;
    const int reward = level().victoryCoins;
    EXPECT_GT(reward, 0);
    // Hit before the win, because the stars depend on how much of the player's own fence is left;
    // this much earns two.
    world().findWithTag("Fence")->getComponent<FenceHealth>()->DealDamage(60); // 40 % of the fence left
    world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(10000);
    EXPECT_TRUE(world().find("VictoryPanel"));
    // The panel is up at once, but time is stopped only a little later, so the battle is given 1.5
    // s to come to rest.
    seconds(1.5);
    EXPECT_EQ(time().timeScale(), 0.0f);
    const auto text = [&](const char* name) { return world().find(name)->getComponent<Text>()->text; };
    // With a reward of 20 the panel would show 30 coins, and the offer beside the video would have
    // to mention 60.
    EXPECT_EQ(text("DCoins"), std::to_string(10 + reward));
    EXPECT_NE(text("DDoubled").find(std::to_string(2 * (10 + reward))), std::string::npos) << text("DDoubled");
    EXPECT_EQ(level().starsEarned(), 2);
    click("/Canvas/VictoryPanel/Box/AdButton");
    EXPECT_EQ(text("DCoins"), std::to_string(2 * (10 + reward)));
    click("/Canvas/VictoryPanel/Box/ContinueButton");
    frames(1);
    EXPECT_EQ(progress().completedMission(7), 1);
    EXPECT_EQ(store.getInt("lvl7completed"), 1);
    EXPECT_EQ(store.getInt("lvl7stars"), 2);
    // The video has doubled the coins already, so Continue must not add them a second time. Ten
    // and a reward of 20 end as 60, not 90 or 120.
    EXPECT_EQ(progress().UpgradePoints, 2 * (10 + reward));
    EXPECT_EQ(game.engine().scenes().active().buildIndex, 0);
    EXPECT_EQ(time().timeScale(), 1.0f);
}

// Game time runs in whole frames, so a shot one fire rate after the last, to the frame, is
// refused for every gun the battles ship, and the next frame's is let through.
TEST_F(BattleSceneTest, EveryShippedGunRefusesAShotAtExactlyItsFireRate) {
    play(1);
    std::vector<WeaponController*> guns;
    // The flag brings in guns that are switched off too, so every weapon the player carries is
    // tried and not just the one in hand.
    world().findWithTag("Player")->getComponentsInChildren(guns, true);
    ASSERT_GE(guns.size(), 4u);
    level().enemySmartpool->setActive(false); // nobody comes to end the battle early
    seconds(120.0); // well into the battle, where time summed in float steps had drifted
    for (WeaponController* gun : guns) {
        SCOPED_TRACE(gun->gameObject().name());
        // The rate is held as a float, so 0.3 would come out as 0.300000012 and push the frame
        // count off. Rounding to six decimals gives back the written value.
        const double rate = std::round(gun->defaultConfing.fireRate * 1e6) / 1e6; // as the set-up writes it
        // A rate of 0.5 s is 30 frames, so frame 30 is refused and 31 is the first allowed. A rate
        // of 0.51 s is 30.6 frames and also gives 31. The tiny addition keeps a product just under
        // a whole number from losing a frame.
        const int firstAllowed = static_cast<int>(std::floor(rate * 60.0 + 1e-9)) + 1;
        // Plenty of rounds, so an empty magazine can't be the reason for a refusal and each shot
        // shows as one round less.
        gun->currentBullet = 1000;
        frames(10);
        gun->CallAttack();
        ASSERT_EQ(gun->currentBullet, 999);
        int fired = 0;
        // Tries once in every frame, up to one past the expected one. An early shot gives a
        // smaller number, a late one the next higher, and no shot at all leaves 0.
        for (int frame = 1; frame <= firstAllowed + 1 && fired == 0; ++frame) {
            frames(1);
            gun->CallAttack();
            if (gun->currentBullet < 999) fired = frame;
        }
        EXPECT_EQ(fired, firstAllowed) << "fire rate " << rate;
    }
}

TEST_F(BattleSceneTest, AWonMissionFoughtAgainIsStillRecorded) {
    play(7);
    level().money = 10;
    world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(10000);
    seconds(1.5);
    click("/Canvas/VictoryPanel/Box/RestartButton");
    // Two frames let the restart take effect before the progress and the new scene are read.
    frames(2);
    EXPECT_EQ(progress().completedMission(7), 1);
    EXPECT_EQ(store.getInt("lvl7completed"), 1);
    EXPECT_EQ(game.engine().scenes().active().buildIndex, 7);
    EXPECT_EQ(progress().UpgradePoints, 0) << "a restart banks no coins";
    EXPECT_EQ(time().timeScale(), 1.0f);
}

// The defeat panel's restart says what it costs, and the video is offered only for coins.
TEST_F(BattleSceneTest, TheEndPanelsOfferTheVideoOnlyForCoinsAndSayARestartLosesThem) {
    // Without coins there is nothing to double, so the same defeat is played once with none and
    // once with 3.
    for (int coins : {0, 3}) {
        SCOPED_TRACE(coins);
        play(2);
        level().money = coins;
        world().findWithTag("Fence")->getComponent<FenceHealth>()->DealDamage(10000);
        frames(1);
        // Both end panels own an AdButton, but only one that is shown is found, so null means that
        // no video is on offer.
        EXPECT_EQ(world().find("AdButton") != nullptr, coins > 0);
        const GameObject* label =
            level().gameOverPanel->findChild("Box")->findChild("RestartButton")->findChild("Label");
        EXPECT_NE(label->getComponent<Text>()->text.find("coins lost"), std::string::npos);
    }
    play(3);
    level().money = 4;
    // On a win the mission's reward joins the 4 coins before they are doubled, as the last check
    // of this test expects.
    world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(10000);
    frames(1);
    ASSERT_NE(world().find("AdButton"), nullptr);
    click("/Canvas/VictoryPanel/Box/AdButton");
    frames(1);
    EXPECT_EQ(world().find("AdButton"), nullptr) << "taken once";
    EXPECT_EQ(progress().UpgradePoints, 2 * (4 + level().victoryCoins));
}

// The video banks the doubled coins at once: the restart beside it says it keeps them, and does.
TEST_F(BattleSceneTest, AfterTheVideoARestartKeepsTheDoubledCoinsAndSaysSo) {
    // One row for a defeat and one for a victory: the fence that has to fall decides which panel
    // comes up.
    struct Case {
        const char* panel;
        const char* fence;
    };
    for (const Case& c : {Case{"/Canvas/GameOverPanel", "Fence"}, Case{"/Canvas/VictoryPanel", "EnemyFence"}}) {
        SCOPED_TRACE(c.panel);
        // The video banks coins, and the progress outlives the scene, so the points of the first
        // round would spoil the sum of the second.
        progress().UpgradePoints = 0;
        play(2);
        level().money = 3;
        GameObject* fence = world().findWithTag(c.fence);
        // The fence found carries one of the two health components. The other lookup gives null
        // and is skipped, so the same two lines end the battle either way.
        if (FenceHealth* ours = fence->getComponent<FenceHealth>()) ours->DealDamage(10000);
        if (EnemyFenceHealth* theirs = fence->getComponent<EnemyFenceHealth>()) theirs->DealDamage(10000);
        frames(1);
        const Text* label = nullptr;
        // Several panels have a restart button with such a label; the one that is active belongs
        // to the end panel now on screen.
        for (GameObject* o : world().objects())
            if (o->name() == "Label" && o->parent() && o->parent()->name() == "RestartButton" && o->activeInHierarchy())
                label = o->getComponent<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text.find("coins lost"), std::string::npos) << label->text;
        // Read after the battle is over, so that on a victory the reward is already in it. The
        // video must bank exactly twice this, and the restart must leave it there.
        const int coins = level().money;
        click(std::string(c.panel) + "/Box/AdButton");
        frames(1);
        EXPECT_NE(label->text.find("coins kept"), std::string::npos) << label->text;
        EXPECT_EQ(label->text.find("lost"), std::string::npos) << label->text;
        click(std::string(c.panel) + "/Box/RestartButton");
        frames(2);
        EXPECT_EQ(progress().UpgradePoints, 2 * coins);
        EXPECT_EQ(game.engine().scenes().active().buildIndex, 2);
    }
}

// The stab's picture already has the musket in both hands: the one in the arm is not drawn
// meanwhile, and comes back with the next pose.
TEST_F(BattleSceneTest, TheBayonetStabDrawsOneMusket) {
    play(2);
    GameObject* player = world().findWithTag("Player");
    std::vector<SpriteRenderer*> arm;
    player->findChild("Arm")->getComponentsInChildren(arm, true);
    ASSERT_GE(arm.size(), 2u);
    // Counts only pictures that are enabled and whose object is active, so it doesn't matter which
    // of the two ways is used to hide the arm.
    const auto armDrawn = [&] {
        int drawn = 0;
        for (const SpriteRenderer* r : arm) drawn += r->enabled() && r->gameObject().activeInHierarchy() ? 1 : 0;
        return drawn;
    };
    frames(5);
    ASSERT_EQ(armDrawn(), 2) << "the arm and the musket in it";
    // This button makes the player stab here. Three frames are enough for the animator to change
    // state, and a second later the stab is over.
    game.input().tapButton("Ammo");
    frames(3);
    EXPECT_EQ(player->getComponent<Animator>()->currentStateName(), "Stab");
    EXPECT_EQ(armDrawn(), 0);
    seconds(1.0);
    EXPECT_EQ(player->getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_EQ(armDrawn(), 2);
}

// Starts straight in the first battle with a seed of its own, without going through the main menu
// or play().
class UndefendedBattleTest : public BattleSceneTest {
protected:
    UndefendedBattleTest() : BattleSceneTest(7) {}
    void SetUp() override {
        // Has to be in the store before the boot, from which the progress is read; play() can set
        // the counter later because the game is running by then.
        store.setInt("lvl1completed", 1); // past the first battle's tutorial
        game.boot(1);
    }
};

// With nobody to stop them, the blue coats break the fence of the first mission.
TEST_F(UndefendedBattleTest, TheFirstMissionIsLostWithoutAShotFired) {
    // An upper limit and not the length of the battle, which must end before 300 s. Time then
    // stands still, so the extra frames change nothing in the report.
    game.runSeconds(900.0);
    const auto& report = game.engine().report().fields();
    EXPECT_EQ(report["outcome"], "defeat");
    EXPECT_LT(report["endTime"].get<double>(), 300.0);
    // Enemies must really have come, so that a defeat with no kills and no casualties isn't just
    // an empty battle.
    EXPECT_GT(report["enemiesSpawned"].get<int>(), 3);
    EXPECT_EQ(report["kills"], 0);
    EXPECT_EQ(report["casualties"], 0);
    EXPECT_EQ(report["coins"], 0);
    EXPECT_LE(world().findWithTag("Fence")->getComponent<FenceHealth>()->health, 0);
    EXPECT_TRUE(world().find("GameOverPanel"));
    EXPECT_EQ(time().timeScale(), 0.0f);
    EXPECT_EQ(plays("defeat_sting"), 1);
}

// Armies that meet fight it out: one red coat sent out and left alone no longer holds the
// blue coats in front of it for the rest of the battle.
TEST_F(UndefendedBattleTest, OneRedCoatSentOutAndLeftAloneStillEndsTheBattle) {
    // One frame lets the scene start before its button is pressed. The troop buttons have a root
    // of their own and don't lie under the Canvas.
    frames(1);
    click("/TroopButtons/RedCoatButton");
    game.runSeconds(900.0);
    const auto& report = game.engine().report().fields();
    // Either side may win, but a battle still undecided after 900 s reports "none", which is what
    // a lasting standstill would give.
    ASSERT_NE(report["outcome"], "none");
    EXPECT_LT(report["endTime"].get<double>(), 400.0);
    // The one red coat is the whole army, so he has to fall exactly once, in the report as well as
    // in the progress.
    EXPECT_EQ(report["casualties"], 1);
    EXPECT_EQ(progress().Casualties, 1);
}

} // namespace
} // namespace palisade::battle_test
