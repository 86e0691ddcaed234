/*
 * Drives the main menu on stores kept in memory, and checks what its map, armoury, challenges and
 * war mode show against what the store holds. A test fills a store, builds a MenuGame on it,
 * presses buttons or calls operations by name, and runs a frame where a label or a scene change
 * needs one. The store outlives the game, so a second MenuGame on the same store plays the part of
 * a restart or a later visit. What must be remembered is checked there, and so is the title, which
 * must come back.
 */
#include "menu/main_menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/gameplay_controller.h"
#include "menu/menu_fixture.h"
#include "menu_game.h"
#include "platform/content/scene_manager.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/input/event_input.h"
#include "platform/objects/binding.h"
#include "platform/objects/component_type.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {
namespace {

using menu_test::storeWith;
using test::MenuGame;

// One store and the whole map it must give. Winning mission n puts a flag on n and opens n + 1,
// whatever came before: a store with only lvl5completed flags 5, opens 6 and still points at 1,
// the lowest mission not won.
struct MapCase {
    const char* what;
    std::map<std::string, int> store;
    std::set<int> flags; // missions showing a flag
    std::set<int> open; // missions 2..32 without their lock
    bool warModeOpen;
    int next; // the mission the map points at, 0 for none
    // gtest finds this by the argument's type and prints the case's name; without it a failure
    // would show the struct's bytes.
    friend void PrintTo(const MapCase& c, std::ostream* os) { *os << c.what; }
};

class MissionMap : public ::testing::TestWithParam<MapCase> {};

// Looks at every mission in every case, so a flag or lock that shows where it should not fails
// just as a missing one does. Mission 1 has no lock to look for. The marker is looked up under its
// own mission, since all 32 share the name Next.
TEST_P(MissionMap, ShowsFlagsAndLocksFromEachMissionsOwnCounter) {
    const MapCase& c = GetParam();
    MemoryStore store = storeWith(c.store);
    MenuGame menu(store);
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(menu.shown("Flag" + std::to_string(n)), c.flags.count(n) > 0) << "flag " << n;
        if (n > 1) {
            EXPECT_EQ(menu.shown("Lock" + std::to_string(n)), c.open.count(n) == 0) << "lock " << n;
        }
    }
    EXPECT_EQ(menu.shown("WarModeLock"), !c.warModeOpen);
    for (int n = 1; n <= 32; ++n) {
        const GameObject* marker = menu.world().find("Mission" + std::to_string(n))->findChild("Next");
        ASSERT_NE(marker, nullptr) << n;
        EXPECT_EQ(marker->activeSelf(), n == c.next) << "next-mission marker on " << n;
    }
}

// All 32 flags show, no lock is left from 2 to 32, and war mode is open because mission 8 is among
// the wins. A next of 0 matches no mission, so no marker may show.
MapCase everyMissionWon() {
    MapCase c{"all", {}, {}, {}, true, 0};
    for (int n = 1; n <= 32; ++n) {
        c.store["lvl" + std::to_string(n) + "completed"] = 1;
        c.flags.insert(n);
        if (n > 1) c.open.insert(n);
    }
    return c;
}

// Presses where a person would, through the window's own hit test.
bool pressStartsAScene(MenuGame& menu, const std::string& object) {
    // A pointer of its own, set on the menu's world, presses the centre of the object's canvas
    // rectangle: one at x 100 and 40 wide is pressed at 120. Whatever lies on top there takes the
    // press. The answer comes from the pending load and no frame is run, so the menu stays on
    // screen for another press.
    EventInput pointer;
    pointer.setWorld(&menu.world());
    const CanvasRect r = canvasRectOf(*menu.world().find(object));
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    pointer.pointerPressed(centre);
    pointer.pointerReleased(centre);
    pointer.beginFrame();
    return menu.world().scenes().hasPendingLoad();
}

// Mission1 must come last: its press leaves a load pending, and the helper would then answer true
// for any object pressed after it.
TEST(MainMenu, ALockedMissionCannotBePressedAndTheTitleCoversTheMap) {
    MemoryStore store;
    MenuGame menu(store);
    EXPECT_FALSE(pressStartsAScene(menu, "Mission1")) << "the title panel is over the map";
    ASSERT_TRUE(menu.click("StartButton"));
    EXPECT_FALSE(pressStartsAScene(menu, "Mission2"));
    EXPECT_TRUE(pressStartsAScene(menu, "Mission1"));
}

// In firstFive the counter of mission 4 is 2, so a win is any count above zero and not exactly 1.
// In last, the win at 32 opens nothing, for no mission 33 follows. Each case's name becomes part
// of a test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, MissionMap,
                         ::testing::Values(MapCase{"fresh", {}, {}, {}, false, 1},
                                           MapCase{"first", {{"lvl1completed", 1}}, {1}, {2}, false, 2},
                                           MapCase{"eighth", {{"lvl8completed", 1}}, {8}, {9}, true, 1},
                                           MapCase{"last", {{"lvl32completed", 1}}, {32}, {}, false, 1},
                                           MapCase{"fifthWithoutFourth", {{"lvl5completed", 1}}, {5}, {6}, false, 1},
                                           MapCase{"firstFive",
                                                   {{"lvl1completed", 1},
                                                    {"lvl2completed", 1},
                                                    {"lvl3completed", 1},
                                                    {"lvl4completed", 2},
                                                    {"lvl5completed", 1}},
                                                   {1, 2, 3, 4, 5},
                                                   {2, 3, 4, 5, 6},
                                                   false,
                                                   6},
                                           everyMissionWon()),
                         [](const auto& info) { return std::string(info.param.what); });

// The time scale is set to 0 first, so finding 1 right after the call shows that the operation
// itself starts the clock again, before the next frame changes the scene. Build index 10 is
// reached through StartLevel0; the last check holds that there is no StartLevel10.
TEST(MainMenu, SceneStartsLoadTheirBuildIndexAndStartLevel0LoadsTen) {
    const std::vector<std::pair<std::string, int>> starts = {
        {"StartLevel0", 10}, {"StartLevel1", 1}, {"StartLevel9", 9}, {"StartLevel11", 11}, {"StartLevel35", 35}};
    for (const auto& [op, scene] : starts) {
        MemoryStore store;
        MenuGame menu(store);
        menu.world().time().setTimeScale(0.0f);
        menu.call(op);
        EXPECT_EQ(menu.world().time().timeScale(), 1.0f) << op;
        menu.game().runFrames(1);
        EXPECT_EQ(menu.activeScene(), scene) << op;
    }
    MemoryStore store;
    MenuGame menu(store);
    EXPECT_EQ(menu.menu().type()->operation("StartLevel10"), nullptr);
}

// The dismissal must last through a battle and back, but not through a restart. The second game
// gets the same store, so nothing saved there may keep the title hidden.
TEST(MainMenu, TitlePanelShowsUntilDismissedOnceInARun) {
    MemoryStore store;
    {
        MenuGame menu(store);
        EXPECT_TRUE(menu.shown("TitlePanel"));
        ASSERT_TRUE(menu.click("StartButton"));
        EXPECT_FALSE(menu.shown("TitlePanel"));
        EXPECT_EQ(menu.progress().startMenuCount, 1);
        menu.call("StartLevel1");
        menu.game().runFrames(2);
        menu.game().engine().loadSceneNow(0);
        menu.game().runFrames(1);
        EXPECT_FALSE(menu.shown("TitlePanel")) << "back from a battle in the same run";
    }
    MenuGame restarted(store);
    EXPECT_TRUE(restarted.shown("TitlePanel")) << "a new run shows the title again";
}

// The test funds add 100000 to 1234. The store has 101234 at once, while the label is read only
// after a frame has run.
TEST(MainMenu, CountersShowTheStoreOnTheFirstFrameAndFollowChanges) {
    MemoryStore store = storeWith({{"UpgradePoints", 1234}, {"Kills", 56}, {"Casualties", 7}});
    MenuGame menu(store);
    EXPECT_EQ(menu.textOf("Money"), "1234");
    EXPECT_EQ(menu.textOf("Kills"), "56");
    EXPECT_EQ(menu.textOf("Casualties"), "7");
    menu.call("AddFundsForTesting");
    EXPECT_EQ(store.getInt("UpgradePoints"), 101234);
    menu.game().runFrames(1);
    EXPECT_EQ(menu.textOf("Money"), "101234");
}

// Points near the integer limit stop there, whether they come from a claim or the test funds.
TEST(MainMenu, UpgradePointsNearTheIntegerLimitStopThere) {
    // With 50 left below the limit, the 100000 test points would run past the largest int, and so
    // would the 5000 of claim 5 after them; overflow in signed addition is undefined. The 10000
    // kills are there to make that claim ready.
    constexpr int kMax = std::numeric_limits<int>::max();
    MemoryStore store = storeWith({{"UpgradePoints", kMax - 50}, {"Kills", 10000}});
    MenuGame menu(store);
    menu.call("AddFundsForTesting");
    EXPECT_EQ(store.getInt("UpgradePoints"), kMax);
    ASSERT_TRUE(menu.click("ChallengesButton"));
    ASSERT_TRUE(menu.click("claimButton5"));
    EXPECT_EQ(store.getInt("UpgradePoints"), kMax);
}

// One purchase: the operation that makes it, the store key it writes and the button that must
// vanish. The price is left out because priceOf reads it from the game's own list. A fence tier is
// sold only on top of the one below, so tiers 2 and 3 start with that one owned.
struct PriceCase {
    const char* op;
    const char* key;
    int after; // the key's value once bought
    const char* button;
    std::map<std::string, int> owned = {}; // what must be bought first
};

const PriceCase kPrices[] = {
    {"UnlockBarricade1", "FenceHealth", 50, "FenceUpgradeButton1"},
    {"UnlockBarricade2", "FenceHealth", 100, "FenceUpgradeButton2", {{"FenceHealth", 50}}},
    {"UnlockBarricade3", "FenceHealth", 200, "FenceUpgradeButton3", {{"FenceHealth", 100}}},
    {"UnlockCannoneer", "UnlockCannoneer", 1, "BuyCannonerButton"},
    {"UnlockGatling", "UnlockGatling", 1, "BuyGatlingButton"},
    {"UnlockCannon", "UnlockCannon", 1, "BuyCannonButton"},
    {"UnlockTroopArm", "ArmouredLock", 1, "ArmouredBuyButton"},
    {"UnlockTroopCan", "CannoneerLock", 1, "CannoneerTroopBuyButton"},
    {"UnlockTroopBoo", "BoomerLock", 1, "BoomerBuyButton"},
    {"UnlockTroopGat", "GatlingLock", 1, "GatlingGunnerBuyButton"},
};

// What the armoury's price list charges for what `button` sells.
int priceOf(const std::string& button) {
    // A button missing from the list fails the test and gives 0, which the purchase test turns
    // away before it builds a store.
    for (const MainMenuController::ShownPrice& p : MainMenuController::armouryPrices())
        if (button == p.button) return p.price;
    ADD_FAILURE() << "no price for " << button;
    return 0;
}

// The map is taken by value, so the keys in the shared price table stay as they were.
std::map<std::string, int> with(std::map<std::string, int> keys, const std::string& key, int value) {
    keys[key] = value;
    return keys;
}

// Each purchase is tried twice on one store. At one point short, the call must leave every key
// alone, open the notice and make no sound; with the balance then set to the price, a new menu
// must sell it and end on 0. For the second fence tier, priced at 500, that means 499 and then
// 500.
TEST(Armoury, ABalanceEqualToThePriceBuysAndOneShortChangesNothing) {
    for (const PriceCase& c : kPrices) {
        const int price = priceOf(c.button);
        ASSERT_GT(price, 0) << c.op;
        MemoryStore store = storeWith(with(c.owned, "UpgradePoints", price - 1));
        {
            MenuGame menu(store);
            menu.click("ArmouryButton");
            const MemoryStore::Values before = store.values();
            // Drops any sound made on the way into the armoury, so what is recorded afterwards can
            // come only from the refused purchase.
            menu.game().audio().clear();
            menu.call(c.op);
            EXPECT_EQ(store.values(), before) << c.op;
            EXPECT_TRUE(menu.shown("NotEnoughPanel")) << c.op;
            EXPECT_TRUE(menu.shown(c.button)) << c.op;
            EXPECT_TRUE(menu.game().audio().plays().empty()) << c.op;
            ASSERT_TRUE(menu.click("CloseNotEnough"));
            EXPECT_FALSE(menu.shown("NotEnoughPanel"));
        }
        store.setInt("UpgradePoints", price);
        MenuGame menu(store);
        menu.call(c.op);
        EXPECT_EQ(store.getInt("UpgradePoints"), 0) << c.op;
        EXPECT_EQ(store.getInt(c.key), c.after) << c.op;
        EXPECT_FALSE(menu.shown(c.button)) << c.op;
        EXPECT_FALSE(menu.shown("NotEnoughPanel")) << c.op;
    }
}

// Whatever order the three fence buttons are pressed in, points go only on a tier that adds
// health: one out of order is dimmed, cannot be pressed, and a stray call charges nothing.
TEST(Armoury, NoFenceTierIsEverPaidForThatAddsNothing) {
    // The order must start sorted, because next_permutation stops after the last ordering; from 1,
    // 2, 3 it goes through all six. Three rounds are enough for the slowest: with 3, 2, 1 the
    // first round can build only tier 1, the second tier 2 and the third tier 3.
    std::vector<int> order = {1, 2, 3};
    do {
        MemoryStore store = storeWith({{"UpgradePoints", 10000}});
        MenuGame menu(store);
        ASSERT_TRUE(menu.click("ArmouryButton"));
        for (int round = 0; round < 3; ++round) {
            for (int tier : order) {
                const std::string button = "FenceUpgradeButton" + std::to_string(tier);
                const int points = store.getInt("UpgradePoints");
                const int fence = store.getInt("FenceHealth");
                // Whether the press lands is not asserted, as a dimmed or hidden button may refuse
                // it. Points and health are read before the press and again after the stray call,
                // so the two together may charge only if the fence grew.
                menu.click(button);
                menu.call("UnlockBarricade" + std::to_string(tier)); // a stray call as well
                const int paid = points - store.getInt("UpgradePoints");
                if (paid > 0) {
                    EXPECT_GT(store.getInt("FenceHealth"), fence) << button << " paid for nothing";
                } else {
                    EXPECT_EQ(store.getInt("FenceHealth"), fence) << button;
                }
                // 10000 points cover all three tiers, so the notice about too few points must not
                // be the answer to a tier out of order.
                EXPECT_FALSE(menu.shown("NotEnoughPanel"));
                menu.game().runFrames(1);
            }
        }
        EXPECT_EQ(store.getInt("FenceHealth"), 200);
        const int wholeFence =
            priceOf("FenceUpgradeButton1") + priceOf("FenceUpgradeButton2") + priceOf("FenceUpgradeButton3");
        EXPECT_EQ(store.getInt("UpgradePoints"), 10000 - wholeFence) << "the whole fence costs its three tiers";
    } while (std::next_permutation(order.begin(), order.end()));

    // A store from before the tiers were built in order may hold the second tier alone.
    MemoryStore old = storeWith({{"UpgradePoints", 1000}, {"FenceHealth", 100}});
    // A health of 100 counts as tier 2 built, which hides tier 1 as well. The third tier then
    // takes all 1000 points and brings the fence to 200.
    MenuGame menu(old);
    ASSERT_TRUE(menu.click("ArmouryButton"));
    EXPECT_FALSE(menu.shown("FenceUpgradeButton1"));
    EXPECT_FALSE(menu.shown("FenceUpgradeButton2"));
    EXPECT_TRUE(menu.click("FenceUpgradeButton3"));
    EXPECT_EQ(old.getInt("FenceHealth"), 200);
    EXPECT_EQ(old.getInt("UpgradePoints"), 0);
}

// Of the 2000 points the first two tiers take 1000, and the third has to stay on sale until it is
// bought too. The later menu makes no purchase, so it must hide all three buttons from the stored
// health of 200 alone.
TEST(Armoury, FenceTiersHideTheCheaperTiersForGood) {
    MemoryStore store = storeWith({{"UpgradePoints", 2000}});
    {
        MenuGame menu(store);
        menu.call("UnlockBarricade1");
        menu.call("UnlockBarricade2");
        EXPECT_EQ(store.getInt("FenceHealth"), 100);
        EXPECT_EQ(store.getInt("UpgradePoints"), 1000);
        EXPECT_FALSE(menu.shown("FenceUpgradeButton1"));
        EXPECT_TRUE(menu.shown("FenceUpgradeButton3"));
        menu.call("UnlockBarricade3");
        for (const char* b : {"FenceUpgradeButton1", "FenceUpgradeButton2", "FenceUpgradeButton3"})
            EXPECT_FALSE(menu.shown(b)) << b;
    }
    MenuGame later(store);
    for (const char* b : {"FenceUpgradeButton1", "FenceUpgradeButton2", "FenceUpgradeButton3"})
        EXPECT_FALSE(later.shown(b)) << "next visit: " << b;
}

const char* const kWeaponRows[] = {"Musket", "LongRifle", "GatlingGun", "Cannon"};
const char* const kHighlights[] = {"seletedmusket", "seletedCannoneer", "selectedGatling", "selectedCannon"};

// What the armoury shows for weapon `i`: its price, "Choose" or "Chosen", and never two.
std::string weaponState(MenuGame& menu, int i) {
    // A buy button on show settles the state. Otherwise both marks are added to the text, so a row
    // with both lit gives ChosenChoose and a row with neither gives an empty string, and each
    // fails against the expected word. The null entry is for the musket, which has no buy button.
    const GameObject* choice = menu.world().find(kWeaponRows[i])->findChild("Choice");
    const GameObject* chosen = choice->findChild(kHighlights[i]);
    const GameObject* choose = choice->findChild("ChooseButton");
    const char* const buyButtons[] = {nullptr, "BuyCannonerButton", "BuyGatlingButton", "BuyCannonButton"};
    std::string state;
    if (buyButtons[i] && menu.shown(buyButtons[i])) return "for sale"; // over the choice button
    if (chosen->activeSelf()) state += "Chosen";
    if (choose->activeSelf()) state += "Choose";
    return state;
}

// A weapon's place in the row table is also its number: 0 for the musket, 1 for the long rifle, 2
// for the Gatling gun and 3 for the cannon. The Gatling gun is owned from the start so there are
// two to choose between. Buying weapon 1 must move the choice from 2 to 1, in memory and in the
// store, and the refused cannon must leave it there.
TEST(Armoury, EachWeaponShowsOneStateAndBuyingAWeaponChoosesIt) {
    MemoryStore store = storeWith({{"UpgradePoints", 7000}, {"UnlockGatling", 1}});
    MenuGame menu(store);
    ASSERT_TRUE(menu.click("ArmouryButton"));
    // Runs a frame before reading, so each comparison sees the rows after the menu has had a
    // chance to follow the last call.
    const auto states = [&] {
        menu.game().runFrames(1);
        std::vector<std::string> s;
        for (int i = 0; i < 4; ++i) s.push_back(weaponState(menu, i));
        return s;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(states(), (V{"Chosen", "for sale", "Choose", "for sale"}));
    menu.call("Gatling");
    EXPECT_EQ(states(), (V{"Choose", "for sale", "Chosen", "for sale"}));
    menu.call("UnlockCannoneer");
    EXPECT_EQ(menu.progress().currentWeapon, 1) << "a weapon bought is the one in hand";
    EXPECT_EQ(store.getInt("CurrentWeapon"), 1);
    EXPECT_EQ(states(), (V{"Choose", "Chosen", "Choose", "for sale"}));
    menu.call("UnlockCannon");
    EXPECT_EQ(menu.progress().currentWeapon, 1) << "a purchase refused for want of points changes nothing";
    ASSERT_TRUE(menu.click("CloseNotEnough"));
    // All four rows have a child of this name, so the musket's is reached through its own row and
    // clicked directly.
    menu.world().find("Musket")->findChild("Choice")->findChild("ChooseButton")->getComponent<Button>()->click();
    EXPECT_EQ(states(), (V{"Chosen", "Choose", "Choose", "for sale"}));
}

TEST(Armoury, TheWeaponChoiceSurvivesARestart) {
    MemoryStore store = storeWith({{"UnlockGatling", 1}});
    {
        MenuGame menu(store);
        EXPECT_TRUE(menu.shown("seletedmusket"));
        menu.call("Gatling");
        EXPECT_EQ(menu.progress().currentWeapon, 2);
        menu.game().runFrames(1);
        EXPECT_TRUE(menu.shown("selectedGatling"));
        for (const char* h : {"seletedmusket", "seletedCannoneer", "selectedCannon"}) EXPECT_FALSE(menu.shown(h)) << h;
        // Out-of-range choices leave the highlights alone.
        menu.progress().currentWeapon = 7;
        menu.game().runFrames(1);
        EXPECT_TRUE(menu.shown("selectedGatling"));
        // Chooses weapon 2 again in place of the 7 written above, so the restart has a valid
        // choice to find.
        menu.call("Gatling");
    }
    MenuGame restarted(store);
    EXPECT_EQ(restarted.progress().currentWeapon, 2);
    EXPECT_TRUE(restarted.shown("selectedGatling"));
    EXPECT_FALSE(restarted.shown("seletedmusket"));
}

enum class Row { Locked, Claimable, Collected };

// Works out a row's state from its claim button and its collected mark, which must not show
// together. The progress line has to agree: on for Locked, off for the other two. The row is found
// by walking the world's object list, which also serves tests that do not open the challenges
// panel.
Row rowState(MenuGame& menu, int n) {
    const bool claim = menu.shown("claimButton" + std::to_string(n));
    const bool done = menu.shown("CompleletedChallenge" + std::to_string(n));
    EXPECT_FALSE(claim && done) << "row " << n;
    bool progressShown = false;
    for (const GameObject* row : menu.world().objects())
        if (row->name() == "Challenge" + std::to_string(n)) progressShown = row->findChild("NotYet")->activeSelf();
    EXPECT_EQ(progressShown, !claim && !done)
        << "row " << n << ": its progress line shows only while the row is neither due nor collected";
    return claim ? Row::Claimable : done ? Row::Collected : Row::Locked;
}

// 99 kills is one short of the 100 that row 1 asks for, which tests the locked side of the edge.
// Winning mission 32 makes row 9 ready by itself, yet it is a single win toward row 6, which asks
// for eight.
TEST(Challenges, RowsAreLockedClaimableOrCollected) {
    MemoryStore store = storeWith({{"Kills", 99}, {"ChallengeCompleted3", 1}, {"lvl32completed", 1}});
    MenuGame menu(store);
    EXPECT_EQ(rowState(menu, 1), Row::Locked);
    EXPECT_EQ(rowState(menu, 3), Row::Collected) << "collected though its condition no longer holds";
    EXPECT_EQ(rowState(menu, 9), Row::Claimable);
    for (int n : {6, 7, 8}) EXPECT_EQ(rowState(menu, n), Row::Locked) << n;
}

// One total of 10000 kills meets all five conditions, and every row is checked before the first
// claim. Claiming one must not spend the kills the next relies on, so the five payments add up to
// 6850.
TEST(Challenges, FiveClaimsAtOncePayTheirSumAndStayCollected) {
    MemoryStore store = storeWith({{"Kills", 10000}});
    {
        MenuGame menu(store);
        ASSERT_TRUE(menu.click("ChallengesButton"));
        for (int n = 1; n <= 5; ++n) ASSERT_EQ(rowState(menu, n), Row::Claimable) << n;
        for (int n = 1; n <= 5; ++n) ASSERT_TRUE(menu.click("claimButton" + std::to_string(n))) << n;
        EXPECT_EQ(store.getInt("UpgradePoints"), 100 + 250 + 500 + 1000 + 5000);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(rowState(menu, n), Row::Collected) << n;
            EXPECT_EQ(store.getInt("ChallengeCompleted" + std::to_string(n)), 1) << n;
        }
    }
    MenuGame later(store);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rowState(later, n), Row::Collected) << n;
}

// The rewards are written twice, in the game's table and in the labels the menu's generator
// writes; what a row shows is what claiming it pays.
TEST(Challenges, EveryRowPaysTheRewardItsLabelShows) {
    // Fills the store so that every row can be claimed in one visit. The pay is then the
    // difference in points around a single press, so a row that showed +250 and paid 500 would
    // fail.
    std::map<std::string, int> everything{{"Kills", 10000}, {"Casualties", 1000}};
    for (int m = 1; m <= 32; ++m) everything["lvl" + std::to_string(m) + "completed"] = 1;
    MemoryStore store = storeWith(everything);
    MenuGame menu(store);
    ASSERT_TRUE(menu.click("ChallengesButton"));
    for (int n = 1; n <= MainMenuController::kChallenges; ++n) {
        const Text* label = nullptr;
        for (const GameObject* row : menu.world().objects())
            if (row->name() == "Challenge" + std::to_string(n))
                if (const GameObject* reward = row->findChild("Reward")) label = reward->getComponent<Text>();
        ASSERT_TRUE(label) << "challenge " << n << " has no Reward label";
        const int before = menu.progress().UpgradePoints;
        ASSERT_TRUE(menu.click("claimButton" + std::to_string(n))) << n;
        EXPECT_EQ(label->text, "+" + std::to_string(menu.progress().UpgradePoints - before)) << "challenge " << n;
    }
}

// A row not yet met says how far along it is.
TEST(Challenges, ARowNotYetMetShowsItsProgress) {
    // One counter feeds several rows: 30 kills read as 30/100 in row 1 and 30/10000 in row 5.
    // Three wins read as 3/8 in row 6, while row 11 asks only for mission 1 and can already be
    // claimed.
    MemoryStore store = storeWith(
        {{"Kills", 30}, {"Casualties", 12}, {"lvl1completed", 1}, {"lvl2completed", 1}, {"lvl3completed", 1}});
    MenuGame menu(store);
    ASSERT_TRUE(menu.click("ChallengesButton"));
    const auto progressOf = [&](int n) {
        const GameObject* row = menu.world().find("Challenge" + std::to_string(n));
        return row ? row->findChild("NotYet")->getComponent<Text>()->text : std::string("no row");
    };
    EXPECT_EQ(progressOf(1), "Kills 30/100");
    EXPECT_EQ(progressOf(5), "Kills 30/10000");
    EXPECT_EQ(progressOf(10), "Lost 12/1000");
    EXPECT_EQ(progressOf(6), "Won 3/8");
    EXPECT_EQ(rowState(menu, 11), Row::Claimable) << "mission 1 won";
}

// The map shows one section at a time: opening one closes the other, and Back leads to the map.
TEST(MainMenu, OneSectionAtATimeAndBackLeadsToTheMap) {
    MemoryStore store;
    MenuGame menu(store);
    menu.click("StartButton");
    // Joins the names of all open sections with a plus sign, so two at once would read
    // ArmouryPanel+ChallengesPanel and match no expected value. An empty string means the map
    // alone.
    const auto open = [&] {
        std::string shown;
        for (const char* panel : {"ArmouryPanel", "ChallengesPanel", "WarModePanel", "LockedWarModePanel"})
            if (menu.shown(panel)) shown += std::string(shown.empty() ? "" : "+") + panel;
        return shown;
    };
    ASSERT_TRUE(menu.click("ArmouryButton"));
    EXPECT_EQ(open(), "ArmouryPanel");
    ASSERT_TRUE(menu.click("ChallengesButton"));
    EXPECT_EQ(open(), "ChallengesPanel");
    ASSERT_TRUE(menu.click("CloseChallenges"));
    EXPECT_EQ(open(), "");
    // The same two sections in the other order, so that each is seen to close the other.
    ASSERT_TRUE(menu.click("ChallengesButton"));
    ASSERT_TRUE(menu.click("ArmouryButton"));
    EXPECT_EQ(open(), "ArmouryPanel");
    // The store is empty, so mission 8 is not won and the button leads to the locked notice, which
    // must close the armoury just as a real section does.
    ASSERT_TRUE(menu.click("WarModeButton"));
    EXPECT_EQ(open(), "LockedWarModePanel");
    ASSERT_TRUE(menu.click("CloseLockedWarMode"));
    EXPECT_EQ(open(), "");
}

// In the first menu the win arrives while the menu is open, so the same button gives the locked
// notice and then the real panel. In the second the win is in the store from the start, so the
// lock on the map must be gone as well, and a war battle can be started from the panel.
TEST(WarMode, MissionEightOpensBothTheLockAndTheEntry) {
    MemoryStore fresh;
    {
        MenuGame menu(fresh);
        EXPECT_TRUE(menu.shown("WarModeLock"));
        ASSERT_TRUE(menu.click("WarModeButton"));
        EXPECT_TRUE(menu.shown("LockedWarModePanel"));
        EXPECT_FALSE(menu.shown("WarModePanel"));
        // The entry reads the store when pressed, not at start-up.
        menu.progress().completedMission8 = 1;
        menu.click("CloseLockedWarMode");
        menu.click("WarModeButton");
        EXPECT_TRUE(menu.shown("WarModePanel"));
    }
    MemoryStore won = storeWith({{"lvl8completed", 1}});
    MenuGame menu(won);
    EXPECT_FALSE(menu.shown("WarModeLock"));
    ASSERT_TRUE(menu.click("WarModeButton"));
    EXPECT_TRUE(menu.shown("WarModePanel"));
    EXPECT_FALSE(menu.shown("LockedWarModePanel"));
    ASSERT_TRUE(menu.click("WarBattle35"));
    menu.game().runFrames(1);
    EXPECT_EQ(menu.activeScene(), 35);
}

} // namespace
} // namespace palisade

namespace palisade {
namespace {

// Goes from the map to a battle and back within one game. The store starts empty, so the money
// shown at the end must equal the coins of this one battle. The lock on 2 opens and the lock on 3
// stays, since a win opens only the next mission.
TEST(MainMenu, ContinueAfterAWinReturnsToAMapShowingTheFlagTheOpenedLockAndTheNewMoney) {
    MemoryStore store;
    MenuGame menu(store);
    menu.click("StartButton");
    ASSERT_TRUE(menu.click("Mission1"));
    menu.game().runFrames(2);
    ASSERT_EQ(menu.activeScene(), 1);
    GameplayController* level = GameplayController::instance.get();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 4; ++i) level->EnemyDied();
    // Added up before the scene changes, because the controller belongs to the battle and its
    // pointer must not be used once the menu has loaded.
    const int coins = level->money + level->victoryCoins; // the kills' and the mission's own
    ASSERT_GT(coins, 0);
    // Shown by hand so that its ContinueButton can be pressed without playing the battle to its
    // end.
    level->VictoryPanel->setActive(true);
    ASSERT_TRUE(menu.click("ContinueButton"));
    menu.game().runFrames(2);
    ASSERT_EQ(menu.activeScene(), 0);
    EXPECT_TRUE(menu.shown("Flag1"));
    EXPECT_FALSE(menu.shown("Lock2"));
    EXPECT_TRUE(menu.shown("Lock3"));
    EXPECT_EQ(menu.textOf("Money"), std::to_string(coins));
    EXPECT_FALSE(menu.shown("TitlePanel"));
}

// A won mission shows the stars it has earned, lit from the left; one not won shows none.
TEST(MainMenu, TheMapShowsEachWonMissionsStars) {
    MemoryStore store = storeWith({{"lvl1completed", 1}, {"lvl1stars", 2}, {"lvl2completed", 1}, {"lvl2stars", 3}});
    MenuGame menu(store);
    // Gives -1 for stars that are hidden, to tell them from stars on show with none lit, which
    // give 0. A star counts as lit at full opacity, so a stored 2 must give two opaque images.
    const auto lit = [&](int mission) {
        const GameObject* stars = menu.world().find("Mission" + std::to_string(mission))->findChild("Stars");
        if (!stars->activeSelf()) return -1;
        int n = 0;
        for (const GameObject* star : stars->children()) n += star->getComponent<Image>()->color.a >= 1.0f ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lit(1), 2);
    EXPECT_EQ(lit(2), 3);
    EXPECT_EQ(lit(3), -1) << "not won: no stars shown";
}

TEST(MainMenu, NoShippedButtonCallsTheTestingFunds) {
    MemoryStore store;
    MenuGame menu(store);
    // Counting the buttons keeps the test from passing on a world where the loop finds none. The
    // map alone has 32 missions to press, so more than 32 must turn up, and every call bound to a
    // button is looked at, not just its first.
    int buttons = 0;
    for (GameObject* o : menu.world().objects()) {
        const Button* b = o->getComponent<Button>();
        if (!b) continue;
        ++buttons;
        for (const Binding& call : b->onClick) EXPECT_NE(call.operation->name, "AddFundsForTesting") << o->name();
    }
    EXPECT_GT(buttons, 32);
}

} // namespace
} // namespace palisade
