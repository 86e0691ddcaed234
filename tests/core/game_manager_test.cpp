/*
 * Checks how GameManager's progress travels between the key-value store and its fields, and what
 * it does when scenes change. The tests boot a headless game, which loads the store's values, then
 * act on GameManager::instance and read the store or the world. A restart is played by a second
 * TestGame on the same store once the first is gone. The last part writes its own small menu and
 * battle to check when the player's soldier is replaced by the chosen character.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/core_fixture.h"

namespace palisade {
namespace {

// The 47 keys that loading and saving treat in the same order: 15 challenges, then 32 missions.
// Only the 13 keys ahead of them differ in order between the two.
std::vector<std::string> challengeAndMissionKeys() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 15; ++n) keys.push_back("ChallengeCompleted" + std::to_string(n));
    for (int n = 1; n <= 32; ++n) keys.push_back("lvl" + std::to_string(n) + "completed");
    return keys;
}

// Appends the shared 47 keys to a head. Each list below has a head of 13, which gives the 60 keys
// the later counts build on.
std::vector<std::string> withTail(std::vector<std::string> head) {
    for (const std::string& k : challengeAndMissionKeys()) head.push_back(k);
    return head;
}

// The store's published layout: the order in which a save writes the keys...
const std::vector<std::string> kSaveOrder =
    withTail({"Kills", "Casualties", "UnlockCannon", "UnlockCannoneer", "UnlockGatling", "FenceHealth", "ArmouredLock",
              "CannoneerLock", "BoomerLock", "GatlingLock", "GameCounter", "UpgradePoints", "AP"});
// ...and the different order in which the start of a run reads them.
const std::vector<std::string> kLoadOrder =
    withTail({"Casualties", "Kills", "FenceHealth", "GatlingLock", "BoomerLock", "CannoneerLock", "ArmouredLock",
              "GameCounter", "UpgradePoints", "AP", "UnlockCannon", "UnlockCannoneer", "UnlockGatling"});

// Turns keys into the lines RecordingStore logs, so the verb must bring its own trailing space:
// "get " and "Kills" give "get Kills".
std::vector<std::string> prefixed(const char* verb, const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const std::string& k : keys) out.push_back(verb + k);
    return out;
}

// Compares the whole call log, so an extra, missing or reordered call fails. Booting makes 93
// reads: 60 keys, the weapon and 32 star counts, with no write among them.
TEST(GameManager, LoadsEveryKeyOnceInLoadOrderAndSavesWithAFlushAfterEachKey) {
    core_test::RecordingStore store;
    core_test::TestGame game(store);
    game.game().boot(0);
    ASSERT_NE(GameManager::instance.get(), nullptr);
    std::vector<std::string> loads = prefixed("get ", kLoadOrder);
    loads.emplace_back("get CurrentWeapon");
    for (int n = 1; n <= 32; ++n) loads.push_back("get lvl" + std::to_string(n) + "stars");
    EXPECT_EQ(store.calls(), loads);

    // Drops the reads made by booting, so that the log holds the save alone.
    store.clearCalls();
    GameManager::instance->SaveGameData();
    std::vector<std::string> expected;
    for (const std::string& k : kSaveOrder) {
        expected.push_back("set " + k);
        expected.emplace_back("flush");
    }
    // The weapon has a flush of its own like the 60 keys before it, while the 32 star counts share
    // a single flush at the end.
    expected.push_back("set CurrentWeapon");
    expected.emplace_back("flush");
    for (int n = 1; n <= 32; ++n) expected.push_back("set lvl" + std::to_string(n) + "stars");
    expected.emplace_back("flush");
    EXPECT_EQ(store.calls(), expected);
}

// Adding 25 rather than assigning it also shows that the field began at 0: any other start would
// be saved as a different number.
TEST(GameManager, EmptyStoreLoadsZeroAndTheFirstSaveWritesAllSixtyKeysAndTheWeapon) {
    MemoryStore store;
    core_test::TestGame game(store);
    game.game().boot(0);
    GameManager& gm = *GameManager::instance.get();
    gm.UpgradePoints += 25;
    gm.SaveGameData();

    // 60 keys and CurrentWeapon make 61, and each of the 32 missions adds its star count, 93 in
    // all.
    ASSERT_EQ(store.values().size(), 61u + 32u);
    for (const std::string& key : kSaveOrder) EXPECT_EQ(store.values().at(key), key == "UpgradePoints" ? 25 : 0) << key;
    EXPECT_EQ(store.values().at("CurrentWeapon"), 0) << "the musket";
    EXPECT_EQ(store.values().at("lvl7stars"), 0) << "no stars before a win";
}

// A mission keeps the most stars it has earned: a worse win later takes none away, and a
// stored count out of range (a store written elsewhere) reads as the nearest sound one.
TEST(GameManager, AMissionKeepsItsBestStarsUnderItsOwnKey) {
    // Star counts run from 0 to 3, so the stored 9 must read as 3 and the stored -2 as 0.
    MemoryStore store;
    store.setInt("lvl3stars", 9);
    store.setInt("lvl4stars", -2);
    {
        core_test::TestGame game(store);
        game.game().boot(0);
        GameManager& gm = *GameManager::instance.get();
        EXPECT_EQ(gm.missionStars(3), 3);
        EXPECT_EQ(gm.missionStars(4), 0);
        gm.earnStars(5, 2);
        gm.earnStars(5, 1);
        EXPECT_EQ(gm.missionStars(5), 2) << "the better win counts";
        gm.earnStars(6, 3);
        gm.SaveGameData();
    }
    EXPECT_EQ(store.values().at("lvl5stars"), 2);
    core_test::TestGame again(store);
    again.game().boot(0);
    EXPECT_EQ(GameManager::instance->missionStars(6), 3) << "kept across runs";
}

// Each key reaches its own field, values are taken as stored, and a save writes them back.
TEST(GameManager, StoredValuesLoadIntoTheirFieldsAndSaveBackUnchanged) {
    // The keys get 11, 12, 13 and so on up to 70, all different, so two fields swapped in loading
    // or saving would show. The values set by hand afterwards lie outside that range and stay
    // distinct; the negative one and INT_MAX show that these fields are not clamped.
    MemoryStore store;
    std::map<std::string, int> stored;
    int next = 11;
    for (const std::string& key : kSaveOrder) stored[key] = next++;
    stored["lvl3completed"] = 2;
    stored["AP"] = 300;
    stored["Kills"] = -5;
    stored["GameCounter"] = INT_MAX;
    for (const auto& [key, value] : stored) store.setInt(key, value);

    core_test::TestGame game(store);
    game.game().boot(0);
    GameManager& gm = *GameManager::instance.get();
    // Ties keys to fields directly, not through the numbered accessors, because a key and its
    // field can differ in name, as "AP" and APScore do. For the numbered families it takes the
    // first and last; the loops below cover every number through the accessors.
    const std::pair<const char*, int GameManager::*> named[] = {
        {"Kills", &GameManager::Kills},
        {"Casualties", &GameManager::Casualties},
        {"UnlockCannon", &GameManager::UnlockCannon},
        {"UnlockCannoneer", &GameManager::UnlockCannoneer},
        {"UnlockGatling", &GameManager::UnlockGatling},
        {"FenceHealth", &GameManager::FenceHealth},
        {"ArmouredLock", &GameManager::ArmouredLock},
        {"CannoneerLock", &GameManager::CannoneerLock},
        {"BoomerLock", &GameManager::BoomerLock},
        {"GatlingLock", &GameManager::GatlingLock},
        {"GameCounter", &GameManager::GameCounter},
        {"UpgradePoints", &GameManager::UpgradePoints},
        {"AP", &GameManager::APScore},
        {"ChallengeCompleted1", &GameManager::ChallengeCompleted1},
        {"ChallengeCompleted15", &GameManager::ChallengeCompleted15},
        {"lvl1completed", &GameManager::completedMission1},
        {"lvl32completed", &GameManager::completedMission32},
    };
    for (const auto& [key, field] : named) EXPECT_EQ(gm.*field, stored.at(key)) << key;
    EXPECT_EQ(gm.completedMission3, 2);
    EXPECT_EQ(gm.APScore, 300);
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(gm.completedMission(n), stored.at("lvl" + std::to_string(n) + "completed"));
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(gm.ChallengeCompleted(n), stored.at("ChallengeCompleted" + std::to_string(n)));

    // Saving twice shows that a save leaves the fields as they were: if it added to or reset a
    // value, the second would write something else.
    gm.SaveGameData();
    gm.SaveGameData();
    for (const auto& [key, value] : stored) EXPECT_EQ(store.values().at(key), value) << key;
    EXPECT_EQ(store.values().size(), 61u + 32u) << "and the stars of each mission";
}

// The armoury's weapon choice is saved; the title-panel count and the character choice live
// in memory only, so a restart begins with both at 0 while the saved progress stays.
TEST(GameManager, TheWeaponChoiceSurvivesARestartAndTheOtherChoicesDoNot) {
    // The inner scope ends the first game before the second opens the same store. UnlockGatling is
    // saved along with weapon 2 because a weapon that was not bought would read back as 0.
    MemoryStore store;
    {
        core_test::TestGame game(store);
        game.game().boot(0);
        GameManager& gm = *GameManager::instance.get();
        gm.UnlockGatling = 1;
        gm.currentWeapon = 2;
        gm.startMenuCount = 3;
        gm.Kills = 7;
        gm.SaveGameData();
    }
    EXPECT_EQ(store.values().size(), 61u + 32u);

    core_test::TestGame restarted(store);
    restarted.game().boot(0);
    GameManager& gm = *GameManager::instance.get();
    EXPECT_EQ(gm.currentWeapon, 2);
    EXPECT_EQ(gm.startMenuCount, 0);
    EXPECT_EQ(gm.character_Index, 0);
    EXPECT_EQ(gm.Kills, 7);
}

// A stored choice the armoury could never have made starts the run with the musket.
TEST(GameManager, AStoredWeaponNotBoughtOrUnknownReadsAsTheMusket) {
    // Weapon 3 comes once with nothing unlocked and once with only the Gatling unlocked, which
    // does not make it valid. 7 and -1 are no known weapons, whatever is unlocked.
    const std::map<std::string, int> stores[] = {
        {{"CurrentWeapon", 3}},
        {{"CurrentWeapon", 3}, {"UnlockGatling", 1}},
        {{"CurrentWeapon", 7}, {"UnlockCannon", 1}},
        {{"CurrentWeapon", -1}},
    };
    for (const auto& keys : stores) {
        MemoryStore store;
        for (const auto& [k, v] : keys) store.setInt(k, v);
        core_test::TestGame game(store);
        game.game().boot(0);
        EXPECT_EQ(GameManager::instance->currentWeapon, 0) << keys.at("CurrentWeapon");
    }
}

TEST(GameManager, ReturningToTheMenuKeepsTheFirstStoreAndItsValues) {
    MemoryStore store;
    core_test::TestGame game(store);
    game.game().boot(1);
    const Ref<GameManager> first = GameManager::instance;
    GameManager* gm = first.get();
    ASSERT_NE(gm, nullptr) << "the store did not survive the load of the battle";
    // From here memory and store disagree on purpose: Kills is 12 in the manager and 99 in the
    // store. If the return to the menu read the store again, or a new manager took over, the 12
    // would be lost.
    gm->Kills = 12;
    gm->currentWeapon = 3;
    gm->startMenuCount = 1;
    store.setInt("Kills", 99);
    // Comes after the test's own write, so that the log checked at the end shows only what the
    // return to the menu writes.
    store.resetCounts();

    game.engine().loadSceneNow(0);
    game.game().runFrames(1);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(GameManager::instance.get(), gm);
    EXPECT_EQ(core_test::countOf<GameManager>(game.world()), 1u);
    EXPECT_EQ(gm->Kills, 12);
    EXPECT_EQ(gm->currentWeapon, 3);
    EXPECT_EQ(gm->startMenuCount, 1);
    EXPECT_TRUE(store.writeLog().empty());
}

// A menu and a battle, each with a soldier tagged Player, and a stand-in character.
class SceneLoadedTest : public ::testing::Test {
protected:
    // The files must be in place before TestGame is made, since its constructor builds the content
    // library from the folder. The build list sets the scene numbers: 0 is the menu, 1 the battle.
    // Only the menu holds a GameManager, so the one that acts in the battle has been carried over
    // from it. In its characters list, index 0 is null and index 1 the Veteran.
    SceneLoadedTest() {
        dir.write("templates/veteran.json", R"({"name": "Veteran", "tag": "Player"})");
        const char* soldier = R"({"name": "Soldier", "tag": "Player", "position": [3, -1], "rotation": 30})";
        dir.write("scenes/menu.json", std::string(R"({"name": "main menu", "objects": [)") + soldier + R"(,
            {"name": "GameManager", "components": [{"type": "GameManager",
                                                     "fields": {"characters": [null, "Veteran"]}}]}]})");
        dir.write("scenes/battle.json", std::string(R"({"name": "battle", "objects": [)") + soldier + "]}");
        dir.writeBuildList({"menu.json", "battle.json"});
        game = std::make_unique<core_test::TestGame>(dir, store);
        game->game().boot(0);
    }

    // The game uses both the folder and the store, so it is declared last and destroyed first.
    core_test::ContentDir dir;
    MemoryStore store;
    std::unique_ptr<core_test::TestGame> game;
};

TEST_F(SceneLoadedTest, SwapsThePlayerOnlyInBattlesAndOnlyForACharacterChoice) {
    struct Case {
        int scene;
        int characterIndex;
        bool swapped;
    };
    // The first two cases each lack one condition: a battle without a choice, then a choice in the
    // menu. Only the third has both.
    const Case cases[] = {{1, 0, false}, {0, 1, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", character " + std::to_string(c.characterIndex));
        // Set before the load, because the swap is done while the scene loads: no frame runs
        // between the load and the checks.
        GameManager::instance->character_Index = c.characterIndex;
        game->engine().loadSceneNow(c.scene);
        // objectsNamed also returns inactive objects, so a replaced soldier is still found: it is
        // switched off, not destroyed.
        const auto soldiers = core_test::objectsNamed(game->world(), "Soldier");
        const auto veterans = core_test::objectsNamed(game->world(), "Veteran");
        ASSERT_EQ(soldiers.size(), 1u);
        EXPECT_EQ(soldiers[0]->activeSelf(), !c.swapped);
        ASSERT_EQ(veterans.size(), c.swapped ? 1u : 0u);
        if (c.swapped) {
            // The veteran takes the soldier's place at (3, -1) but not its rotation of 30; it
            // stands at 0.
            EXPECT_FLOAT_EQ(veterans[0]->position().x, 3.0f);
            EXPECT_FLOAT_EQ(veterans[0]->position().y, -1.0f);
            EXPECT_FLOAT_EQ(veterans[0]->rotation(), 0.0f);
        }
    }
}

} // namespace
} // namespace palisade
