// The first battle's tutorial, the fast-forward button, Esc, and what the HUD says about
// itself, on the shipped battle scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/battle_tutorial.h"
#include "core/briefing.h"
#include "core/core_fixture.h"
#include "core/gameplay_controller.h"
#include "core/hud_caption.h"
#include "core/pause_key.h"
#include "core/troop_price.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "platform/time/game_time.h"
#include "player/weapon_controller.h"
#include "pools/enemy_smartpool.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"

namespace palisade {
namespace {

// There is no SetUp: each test picks its scene through play(). The store belongs to the fixture,
// so a second play() in one test starts a new game on the same saved progress, and passing false
// for `firstWon` does not take back a win stored earlier.
class BattleHelpTest : public ::testing::Test {
protected:
    // Mission `scene`, its first frames run; `firstWon` as if mission 1 had been won before.
    void play(int scene, bool firstWon) {
        if (firstWon) store.setInt("lvl1completed", 1);
        // The previous game, if any, is destroyed by this assignment, so references into its world
        // must not be used after a second play().
        game = std::make_unique<core_test::TestGame>(store);
        game->game().boot(scene);
        frames(2);
    }
    void frames(int n) { game->game().runFrames(static_cast<std::uint64_t>(n)); }
    World& world() { return game->world(); }
    GameTime& time() { return world().time(); }
    // Looks the controller up anew on each call, which is what lets a test go on calling it after
    // a restart has replaced it. It needs a battle to be loaded, as the slot is empty otherwise.
    GameplayController& level() { return *GameplayController::instance.get(); }
    // The tests use this for panels that are merely switched off as well as for ones that are
    // gone: find() gives null for both.
    bool shown(const char* name) { return world().find(name) != nullptr; }
    // Looks only at the direct children of the HUD and skips those without a caption component, so
    // a caption nested deeper would go uncounted.
    int captionsUp() {
        int up = 0;
        for (const GameObject* o : world().find("HUD")->children())
            if (const HudCaption* c = o->getComponent<HudCaption>(); c && c->captionUp()) ++up;
        return up;
    }
    void click(const char* name) {
        GameObject* o = world().find(name);
        // A fatal assertion in a helper leaves only the helper. The test is marked failed but
        // carries on after a click on a missing button.
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<Button>()->click();
    }

    MemoryStore store;
    std::unique_ptr<core_test::TestGame> game;
};

// The lessons hold the enemy back, not the battle: game time runs so that the crosshair moves
// and the shot flies, and no blue coat marches until the lessons are done or skipped.
TEST_F(BattleHelpTest, TheLessonsHoldTheEnemyBackUntilTheyAreSkipped) {
    play(1, false);
    BattleTutorial& tutorial = *BattleTutorial::instance.get();
    ASSERT_TRUE(tutorial.showing());
    EXPECT_TRUE(shown("TutorialPanel"));
    EXPECT_TRUE(shown("TutorialHand")) << "the first hint shows the drag";
    EXPECT_FALSE(shown("NextButton")) << "a hint to be done has nothing to read past";
    EXPECT_EQ(time().timeScale(), 1.0f);
    const double from = time().now();
    frames(90 * 60);
    EXPECT_NEAR(time().now() - from, 90.0, 1e-6);
    EXPECT_EQ(EnemySmartpool::instance->spawned(), 0) << "no blue coat in a minute and a half";
    EXPECT_EQ(tutorial.currentHint(), 0) << "the hint waits for its move";

    click("SkipButton");
    frames(1);
    EXPECT_FALSE(tutorial.showing());
    EXPECT_FALSE(shown("TutorialPanel"));
    EXPECT_FALSE(shown("TutorialHand"));
    frames(static_cast<int>((EnemySmartpool::instance->BlueCoatStartSpawnTime + 1.0f) * 60));
    EXPECT_GT(EnemySmartpool::instance->spawned(), 0) << "the column marches once the lessons are dropped";
}

// Each hint says only what its battle does: the prices it names are the prices paid, the AP
// are where it says, the battle's AP pay for everything the hints ask, and no hint promises AP
// that grow with time (they come in two grants).
TEST_F(BattleHelpTest, AHintNeverClaimsWhatTheBattleDoesNotDo) {
    play(1, false);
    const BattleTutorial& tutorial = *BattleTutorial::instance.get();
    ASSERT_EQ(tutorial.hints.size(), tutorial.waits.size());
    const int troop = world().find("RedCoatButton")->getComponent<TroopPrice>()->cost;
    const int belt = WeaponController::kRechargeCost;
    EXPECT_EQ(tutorial.beltPrice, belt);
    EXPECT_GE(level().APscore, troop + belt) << "the AP the lessons ask to spend are there";
    const auto priceIn = [](const std::string& hint) {
        const std::size_t at = hint.find(" AP");
        if (at == std::string::npos) return -1;
        std::size_t digits = at;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(hint[digits - 1]))) --digits;
        return digits == at ? -1 : std::stoi(hint.substr(digits, at - digits));
    };
    for (std::size_t i = 0; i < tutorial.hints.size(); ++i) {
        const std::string& hint = tutorial.hints[i];
        const std::string& wait = tutorial.waits[i];
        if (wait == "troop") {
            EXPECT_EQ(priceIn(hint), troop) << hint;
        }
        if (wait == "ammo") {
            EXPECT_EQ(priceIn(hint), belt) << hint;
        }
        EXPECT_EQ(hint.find("grow"), std::string::npos) << hint;
        if (hint.find("top left") != std::string::npos) {
            const CanvasRect ap = canvasRectOf(*world().find("Ap"));
            EXPECT_LT(ap.x, 640.0f) << hint;
            EXPECT_GT(ap.y, 360.0f) << hint;
        }
    }
    for (const char* wait : {"aim", "fire", "troop", "ammo"})
        EXPECT_NE(std::find(tutorial.waits.begin(), tutorial.waits.end(), wait), tutorial.waits.end()) << wait;
}

// A player who tried the buttons before their hints came (a belt bought at the first hint
// leaves 4 AP by the fourth) cannot pay what the hint asks; while it waited, nothing could
// happen until a grant, the enemy held back, the button greyed out under the hand. Such a hint
// is passed over; one the player can pay for still waits for its move.
TEST_F(BattleHelpTest, AHintAskingForApThePlayerHasSpentIsPassedOver) {
    for (const char* wait : {"troop", "ammo"}) {
        SCOPED_TRACE(wait);
        store = MemoryStore();
        play(1, false);
        BattleTutorial& tutorial = *BattleTutorial::instance.get();
        const auto at = std::find(tutorial.waits.begin(), tutorial.waits.end(), wait);
        ASSERT_NE(at, tutorial.waits.end());
        const int hint = static_cast<int>(at - tutorial.waits.begin());
        while (tutorial.currentHint() < hint) tutorial.NextHint();
        frames(60);
        EXPECT_EQ(tutorial.currentHint(), hint) << "affordable, it waits for its move";
        level().APscore = 1;
        frames(2);
        EXPECT_GT(tutorial.currentHint(), hint) << "with 1 AP there is no move to wait for";
        EXPECT_TRUE(tutorial.showing()) << "the last hint, read rather than done, still waits";
    }
}

TEST_F(BattleHelpTest, NoTutorialOnceTheFirstMissionIsWon) {
    play(1, true);
    // In the first mission the tutorial object exists even when it has nothing to show, so its
    // presence alone does not mean that a hint is up. Other battles have no such object at all.
    ASSERT_NE(BattleTutorial::instance.get(), nullptr);
    EXPECT_FALSE(BattleTutorial::instance->showing());
    EXPECT_FALSE(shown("TutorialPanel"));
    EXPECT_EQ(time().timeScale(), 1.0f);
}

// Red coats sent during the lessons can break their fence before the last hint, and blue
// coats can break ours once the lessons are skipped halfway: either end panel comes up clear
// of the hint and its hand, and no later frame brings them or the battle's briefing back.
TEST_F(BattleHelpTest, TheLessonsEndWithTheBattle) {
    struct Case {
        const char* ending;
        const char* panel;
        void (*breakFence)(World&);
    };
    const Case cases[] = {
        {"their fence falls", "VictoryPanel",
         [](World& w) { w.findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(100000); }},
        {"our fence falls", "GameOverPanel",
         [](World& w) { w.findWithTag("Fence")->getComponent<FenceHealth>()->DealDamage(100000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        store = MemoryStore();
        play(1, false);
        const BattleTutorial& tutorial = *BattleTutorial::instance.get();
        ASSERT_TRUE(tutorial.showing());
        c.breakFence(world());
        frames(3 * 60);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(tutorial.showing());
        EXPECT_FALSE(shown("TutorialPanel"));
        EXPECT_FALSE(shown("TutorialHand"));
        EXPECT_FALSE(shown("Briefing")) << "the battle it would open is over";
    }
}

// The pause panel is on top while it is up: the hint, its Skip button and the hand are out of
// sight beneath it, and the same hint comes back on resuming.
TEST_F(BattleHelpTest, AHintWaitsBeneathThePausePanel) {
    play(1, false);
    const BattleTutorial& tutorial = *BattleTutorial::instance.get();
    ASSERT_TRUE(shown("TutorialPanel"));
    level().PauseGame();
    frames(30);
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_FALSE(shown("TutorialPanel"));
    EXPECT_FALSE(shown("SkipButton"));
    EXPECT_FALSE(shown("TutorialHand"));
    EXPECT_TRUE(tutorial.showing());
    level().ResumeGame();
    frames(2);
    EXPECT_TRUE(shown("TutorialPanel"));
    EXPECT_TRUE(shown("TutorialHand"));
    EXPECT_EQ(tutorial.currentHint(), 0);
}

TEST_F(BattleHelpTest, NoOtherBattleHasATutorial) {
    play(2, false);
    EXPECT_EQ(BattleTutorial::instance.get(), nullptr);
    EXPECT_EQ(time().timeScale(), 1.0f);
}

// The pace belongs to the battle: pause and resume keep it, a finished battle keeps it
// until it is left, and a restart or the menu starts again at normal pace.
TEST_F(BattleHelpTest, TheSpeedButtonSurvivesPauseAndResumeButNotARestart) {
    // Two separate values are followed here: the time scale, which pausing and the end of a battle
    // set to 0, and the play rate, which the button switches between 1 and 2. Pausing must leave
    // the rate alone, or resuming would lose the player's chosen pace.
    play(3, true);
    EXPECT_EQ(time().playRate(), 1);
    click("SpeedButton");
    EXPECT_EQ(time().playRate(), 2);
    EXPECT_EQ(world().find("SpeedButton")->findChild("Label")->getComponent<Text>()->text, "2x");

    level().PauseGame();
    EXPECT_EQ(time().timeScale(), 0.0f);
    EXPECT_EQ(time().playRate(), 2);
    level().ResumeGame();
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_EQ(time().playRate(), 2);

    level().GameOver();
    EXPECT_EQ(time().timeScale(), 0.0f);
    EXPECT_EQ(time().playRate(), 2);
    level().RestartLevel();
    // The scene change is not immediate, so frames have to run before the new battle can be looked
    // at.
    frames(2);
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_EQ(time().playRate(), 1);

    click("SpeedButton");
    click("SpeedButton");
    EXPECT_EQ(time().playRate(), 1) << "a second press goes back to normal pace";
    // Puts the rate back to 2, so that quitting has something to reset; left at 1, the last check
    // would pass without proving anything.
    click("SpeedButton");
    level().QuitGame();
    frames(2);
    EXPECT_EQ(time().playRate(), 1) << "the menu runs at normal pace";
}

TEST_F(BattleHelpTest, EscPausesARunningBattleAndResumesAPausedOne) {
    play(3, true);
    game->game().input().pressKey(PauseKey::kEscape);
    // A key press takes effect only when a frame reads it, so each press is followed by one.
    frames(1);
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_EQ(time().timeScale(), 0.0f);
    game->game().input().pressKey(PauseKey::kEscape);
    frames(1);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(time().timeScale(), 1.0f);

    // The time scale is 0 after defeat just as in a pause, so Esc cannot go by the scale alone:
    // treating this as a pause would set a finished battle running again.
    level().GameOver();
    game->game().input().pressKey(PauseKey::kEscape);
    frames(1);
    EXPECT_FALSE(shown("PausePanel")) << "a finished battle is not paused";
    EXPECT_EQ(time().timeScale(), 0.0f);
}

TEST_F(BattleHelpTest, ATroopTooDearForTheApLooksSo) {
    play(3, true);
    const TroopPrice& redCoat = *world().find("RedCoatButton")->getComponent<TroopPrice>();
    const Image& icon = *world().find("RedCoatButton")->findChild("Icon")->getComponent<Image>();
    // A copy, not a reference, because the icon's own colour is changed further down.
    const Color normal = icon.color;
    // Tests both sides of the limit: AP equal to the cost is enough, and one point less is not.
    level().APscore = redCoat.cost;
    frames(1);
    EXPECT_TRUE(redCoat.affordable());
    EXPECT_EQ(icon.color.r, normal.r);
    level().APscore = redCoat.cost - 1;
    frames(1);
    EXPECT_FALSE(redCoat.affordable());
    EXPECT_EQ(icon.color.r, redCoat.dimmed.r);
    EXPECT_EQ(world().find("RedCoatButton")->findChild("Cost")->getComponent<Text>()->color.r, redCoat.tooDear.r);
}

// A troop just sent is waiting, not too dear: its face stays lit, a pale wipe drains over it
// and the seconds left count down to the moment the button opens again.
TEST_F(BattleHelpTest, ATroopCoolingDownShowsTheTimeLeftAndStaysLit) {
    play(3, true);
    GameObject& button = *world().find("RedCoatButton");
    const Image& icon = *button.findChild("Icon")->getComponent<Image>();
    const Color lit = icon.color;
    level().APscore = 100;
    click("RedCoatButton");
    frames(1);
    GameObject* cooldown = button.findChild("RedCoatCooldown");
    ASSERT_TRUE(cooldown && cooldown->activeInHierarchy());
    const Text& left = *cooldown->findChild("Badge")->findChild("Time")->getComponent<Text>();
    const Image& wipe = *cooldown->findChild("Wipe")->getComponent<Image>();
    EXPECT_EQ(left.text, "1.0s");
    EXPECT_GT(wipe.fillAmount(), 0.95f);
    EXPECT_EQ(icon.color.r, lit.r) << "cooling down is not too dear";
    frames(30);
    EXPECT_EQ(left.text, "0.5s");
    EXPECT_NEAR(wipe.fillAmount(), 0.5f, 0.05f);
    frames(32);
    EXPECT_FALSE(cooldown->activeInHierarchy());
}

TEST_F(BattleHelpTest, ACounterSaysWhatItIsTheFirstTimeItChangesAndOnlyThen) {
    play(3, true);
    const HudCaption& kills = *world().find("KillsHint")->getComponent<HudCaption>();
    // The briefing, then the opening captions (AP, theirs, the red coat's price) go first.
    frames(20 * 60);
    ASSERT_EQ(captionsUp(), 0);
    EXPECT_FALSE(kills.said());
    EXPECT_FALSE(kills.caption->activeSelf());
    level().EnemyDied();
    frames(2);
    EXPECT_TRUE(kills.said());
    EXPECT_TRUE(kills.caption->activeSelf());
    // Turns the caption's length into frames, with two to spare: a caption of 3 seconds would get
    // 182 frames.
    frames(static_cast<int>(kills.seconds * 60) + 2);
    EXPECT_FALSE(kills.caption->activeSelf());
    level().EnemyDied();
    frames(2);
    EXPECT_FALSE(kills.caption->activeSelf()) << "said once per battle";

    // A locked troop's price is not explained, however much AP there is.
    const HudCaption& gatling = *world().find("GatlingCostHint")->getComponent<HudCaption>();
    level().APscore = 100;
    frames(2);
    EXPECT_FALSE(gatling.said());
}

// Once a battle is over, its end panel is what the player reads: a caption up when the fence
// fell went on showing, half under the panel, for good (it goes on game time, which stops),
// and the next one's turn came there too.
TEST_F(BattleHelpTest, NoCaptionOutlivesTheBattle) {
    play(3, true);
    frames(20 * 60);
    ASSERT_EQ(captionsUp(), 0);
    level().EnemyDied();
    frames(2);
    ASSERT_EQ(captionsUp(), 1) << "the kills caption";
    world().findWithTag("Fence")->getComponent<FenceHealth>()->DealDamage(100000);
    frames(3 * 60);
    ASSERT_TRUE(shown("GameOverPanel"));
    EXPECT_EQ(captionsUp(), 0) << "the caption went with the battle";
    level().APscore = 100; // AP enough for every price caption of the troops unlocked
    frames(10 * 60);
    EXPECT_EQ(captionsUp(), 0) << "and none came up after it";
}

// The HUD's captions wait for the briefing to go, and take turns: two at once would cover
// each other.
TEST_F(BattleHelpTest, HudCaptionsWaitForTheBriefingAndComeOneAtATime) {
    play(2, true);
    int most = 0;
    bool overBriefing = false;
    // Looks after every single frame for 30 s, so that even an overlap lasting one frame is
    // caught.
    for (int f = 0; f < 30 * 60; ++f) {
        frames(1);
        const int up = captionsUp();
        most = std::max(most, up);
        // Once set it stays set, so the check after the loop covers the whole run.
        overBriefing = overBriefing || (up > 0 && shown("Briefing"));
    }
    EXPECT_EQ(most, 1) << "some caption shows, never two at once";
    EXPECT_FALSE(overBriefing);
    for (const char* name : {"ApHint", "EnemyApHint", "RedCoatCostHint"})
        EXPECT_TRUE(world().find(name)->getComponent<HudCaption>()->said()) << name << " had its turn";
}

// Each battle opens with its own name and line of briefing, which stay up while a hint holds
// time still and go a few seconds of game time later.
TEST_F(BattleHelpTest, ABattleOpensWithItsOwnBriefing) {
    play(1, false);
    const Briefing& first = *world().find("Briefing")->getComponent<Briefing>();
    EXPECT_EQ(world().find("Briefing")->findChild("Name")->getComponent<Text>()->text, first.missionName);
    EXPECT_FALSE(first.line.empty());
    // Enough frames to outlast the briefing if it counted real time. It counts game time, which
    // the tutorial holds at zero, so it must still be there.
    frames(static_cast<int>(first.seconds * 60) + 10);
    EXPECT_TRUE(shown("Briefing")) << "the tutorial holds it";
    const Image& panel = *world().find("Briefing")->getComponent<Image>();
    // The object remains and only its image is switched off, which is why the check above still
    // finds it.
    EXPECT_FALSE(panel.enabled()) << "unseen behind the tutorial's panel";
    click("SkipButton");
    frames(2);
    EXPECT_TRUE(panel.enabled());
    frames(static_cast<int>(first.seconds * 60) + 10);
    EXPECT_FALSE(shown("Briefing"));

    // Copied because the next play() destroys the world that `first` refers to.
    const std::string firstName = first.missionName;
    play(20, true);
    const Briefing& later = *world().find("Briefing")->getComponent<Briefing>();
    EXPECT_NE(later.missionName, firstName);
    EXPECT_EQ(world().find("Briefing")->findChild("Line")->getComponent<Text>()->text, later.line);
}

// The map names the mission to play next with the same words its battle opens with.
TEST_F(BattleHelpTest, TheMapBriefsTheNextMissionInTheBattlesOwnWords) {
    // With missions 1 to 6 won, the next one is 7, the same number as the scene loaded below. The
    // wins must be stored before the game is built and reads them.
    for (int n = 1; n <= 6; ++n) store.setInt("lvl" + std::to_string(n) + "completed", 1);
    game = std::make_unique<core_test::TestGame>(store);
    game->game().boot(0);
    frames(2);
    // Kept as a copy, since the map's text goes away with its scene when the battle is loaded.
    const std::string onMap = world().find("MapBriefing")->getComponent<Text>()->text;
    game->game().engine().loadSceneNow(7);
    frames(2);
    const Briefing& battle = *world().find("Briefing")->getComponent<Briefing>();
    EXPECT_EQ(onMap, "Next: " + battle.missionName + " \u2014 " + battle.line);
}

} // namespace
} // namespace palisade
