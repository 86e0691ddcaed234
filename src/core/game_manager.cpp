/*
 * Holds the player's progress in memory and moves it to and from the key-value store. Tables of
 * key names and member pointers drive both directions, so loading and saving are loops over the
 * same 60 keys in two different orders. The current weapon and the mission stars are handled after
 * those keys. Loading happens in awake(), while saving happens only when SaveGameData() is called.
 * While enabled, the component also listens for loaded scenes and swaps the scene's player for the
 * chosen character.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/store/key_value_store.h"

namespace palisade {

namespace {

using K = GameManager::Key;
using G = GameManager;

// Position gives the mission: entry 0 is mission 1. The order must match kMissionKeys, since
// withTail() pairs the two by index; a swapped pair would store one mission's result under
// another's key.
constexpr std::array<int G::*, 32> kMissions = {
    &G::completedMission1,  &G::completedMission2,  &G::completedMission3,  &G::completedMission4,
    &G::completedMission5,  &G::completedMission6,  &G::completedMission7,  &G::completedMission8,
    &G::completedMission9,  &G::completedMission10, &G::completedMission11, &G::completedMission12,
    &G::completedMission13, &G::completedMission14, &G::completedMission15, &G::completedMission16,
    &G::completedMission17, &G::completedMission18, &G::completedMission19, &G::completedMission20,
    &G::completedMission21, &G::completedMission22, &G::completedMission23, &G::completedMission24,
    &G::completedMission25, &G::completedMission26, &G::completedMission27, &G::completedMission28,
    &G::completedMission29, &G::completedMission30, &G::completedMission31, &G::completedMission32};

constexpr std::array<int G::*, 15> kChallenges = {
    &G::ChallengeCompleted1,  &G::ChallengeCompleted2,  &G::ChallengeCompleted3,  &G::ChallengeCompleted4,
    &G::ChallengeCompleted5,  &G::ChallengeCompleted6,  &G::ChallengeCompleted7,  &G::ChallengeCompleted8,
    &G::ChallengeCompleted9,  &G::ChallengeCompleted10, &G::ChallengeCompleted11, &G::ChallengeCompleted12,
    &G::ChallengeCompleted13, &G::ChallengeCompleted14, &G::ChallengeCompleted15};

// These texts are the keys in the player's store. Changing one makes the old value unreachable,
// and the mission loads as 0.
const char* const kMissionKeys[32] = {
    "lvl1completed",  "lvl2completed",  "lvl3completed",  "lvl4completed",  "lvl5completed",  "lvl6completed",
    "lvl7completed",  "lvl8completed",  "lvl9completed",  "lvl10completed", "lvl11completed", "lvl12completed",
    "lvl13completed", "lvl14completed", "lvl15completed", "lvl16completed", "lvl17completed", "lvl18completed",
    "lvl19completed", "lvl20completed", "lvl21completed", "lvl22completed", "lvl23completed", "lvl24completed",
    "lvl25completed", "lvl26completed", "lvl27completed", "lvl28completed", "lvl29completed", "lvl30completed",
    "lvl31completed", "lvl32completed"};

// Paired by index with kChallenges, as the mission keys are with kMissions.
const char* const kChallengeKeys[15] = {"ChallengeCompleted1",  "ChallengeCompleted2",  "ChallengeCompleted3",
                                        "ChallengeCompleted4",  "ChallengeCompleted5",  "ChallengeCompleted6",
                                        "ChallengeCompleted7",  "ChallengeCompleted8",  "ChallengeCompleted9",
                                        "ChallengeCompleted10", "ChallengeCompleted11", "ChallengeCompleted12",
                                        "ChallengeCompleted13", "ChallengeCompleted14", "ChallengeCompleted15"};

// The 13 single keys in each order; challenges and missions follow both, ascending.
const K kSaveHead[13] = {{"Kills", &G::Kills},
                         {"Casualties", &G::Casualties},
                         {"UnlockCannon", &G::UnlockCannon},
                         {"UnlockCannoneer", &G::UnlockCannoneer},
                         {"UnlockGatling", &G::UnlockGatling},
                         {"FenceHealth", &G::FenceHealth},
                         {"ArmouredLock", &G::ArmouredLock},
                         {"CannoneerLock", &G::CannoneerLock},
                         {"BoomerLock", &G::BoomerLock},
                         {"GatlingLock", &G::GatlingLock},
                         {"GameCounter", &G::GameCounter},
                         {"UpgradePoints", &G::UpgradePoints},
                         {"AP", &G::APScore}};

// The same 13 keys as kSaveHead, in another order. A new key belongs in both lists: one found only
// in the save list would be written but never read back.
const K kLoadHead[13] = {{"Casualties", &G::Casualties},       {"Kills", &G::Kills},
                         {"FenceHealth", &G::FenceHealth},     {"GatlingLock", &G::GatlingLock},
                         {"BoomerLock", &G::BoomerLock},       {"CannoneerLock", &G::CannoneerLock},
                         {"ArmouredLock", &G::ArmouredLock},   {"GameCounter", &G::GameCounter},
                         {"UpgradePoints", &G::UpgradePoints}, {"AP", &G::APScore},
                         {"UnlockCannon", &G::UnlockCannon},   {"UnlockCannoneer", &G::UnlockCannoneer},
                         {"UnlockGatling", &G::UnlockGatling}};

// Fills 13 single keys, then 15 challenges, then 32 missions: 60 in all, with challenges at
// indices 13 to 27 and missions at 28 to 59. The writes are not bounds-checked, so the array size,
// the loop limits and the tables must change together.
std::array<K, 60> withTail(const K (&head)[13]) {
    std::array<K, 60> keys{};
    std::size_t i = 0;
    for (const K& k : head) keys[i++] = k;
    for (std::size_t n = 0; n < 15; ++n) keys[i++] = K{kChallengeKeys[n], kChallenges[n]};
    for (std::size_t n = 0; n < 32; ++n) keys[i++] = K{kMissionKeys[n], kMissions[n]};
    return keys;
}

} // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::array<GameManager::Key, 60>& GameManager::saveOrder() {
    static const std::array<Key, 60> keys = withTail(kSaveHead);
    return keys;
}

const std::array<GameManager::Key, 60>& GameManager::loadOrder() {
    static const std::array<Key, 60> keys = withTail(kLoadHead);
    return keys;
}

// Missions count from 1. The checked at() throws std::out_of_range for a bad number: 33 gives
// index 32, and 0 gives -1, which becomes a huge unsigned index. The returned reference lets
// callers write the field directly, but the store sees it only at the next save.
int& GameManager::completedMission(int n) { return this->*kMissions.at(static_cast<std::size_t>(n - 1)); }
int GameManager::completedMission(int n) const { return this->*kMissions.at(static_cast<std::size_t>(n - 1)); }
// Numbered from 1 to 15, with the same check as for missions.
int& GameManager::ChallengeCompleted(int n) { return this->*kChallenges.at(static_cast<std::size_t>(n - 1)); }

void GameManager::describe(ClassBuilder<GameManager>& c) {
    c.field("characters", &GameManager::characters, kMayBeEmpty);
    c.op("SaveGameData", &GameManager::SaveGameData);
    c.op("InitializeGameData", &GameManager::InitializeGameData);
}

void GameManager::awake() {
    registerKeptAcrossScenes(instance, *this);
    // Progress is in memory from here on, ahead of this object's start().
    InitializeGameData();
}

void GameManager::onEnable() {
    // The listener captures this object, so its id is kept for onDisable() to remove it; otherwise
    // a later scene load could call into an object already gone.
    m_sceneListener = world().scenes().addLoadedListener(
        [this](const SceneInfo& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void GameManager::onDisable() {
    world().scenes().removeLoadedListener(m_sceneListener);
    m_sceneListener = 0;
}

// Overwrites the fields in memory with the stored values, so changes not yet saved are lost when
// this runs again.
void GameManager::InitializeGameData() {
    KeyValueStore& store = world().store();
    // A key not in the store reads as 0, which is how a new player starts.
    for (const Key& k : loadOrder()) this->*k.field = store.getInt(k.name, 0);
    character_Index = 0;
    currentWeapon = store.getInt(kWeaponKey, kMusket);
    // Must come after the loop above, because owns() reads the unlock fields loaded there. A
    // stored cannon with UnlockCannon at 0 falls back to the musket, as does a number that is no
    // weapon.
    if (!owns(currentWeapon)) currentWeapon = kMusket;
    // Clamped on the way in, so a stored value outside 0 to kMostStars cannot reach the callers of
    // missionStars().
    for (int n = 1; n <= static_cast<int>(m_stars.size()); ++n)
        m_stars[static_cast<std::size_t>(n - 1)] = std::clamp(store.getInt(starsKey(n), 0), 0, kMostStars);
}

void GameManager::SaveGameData() {
    KeyValueStore& store = world().store();
    // Each of the 60 keys is flushed before the next is set, so values go out one at a time in the
    // order of saveOrder().
    for (const Key& k : saveOrder()) {
        store.setInt(k.name, this->*k.field);
        store.flush();
    }
    store.setInt(kWeaponKey, currentWeapon);
    store.flush();
    // The stars change only when a mission is won, so they go out together with one flush.
    for (int n = 1; n <= static_cast<int>(m_stars.size()); ++n)
        store.setInt(starsKey(n), m_stars[static_cast<std::size_t>(n - 1)]);
    store.flush();
}

// Mission 1 gives "lvl1stars", beside its "lvl1completed" key.
std::string GameManager::starsKey(int n) { return "lvl" + std::to_string(n) + "stars"; }

// A number outside the missions yields 0 instead of throwing, unlike completedMission().
int GameManager::missionStars(int n) const {
    return n >= 1 && n <= static_cast<int>(m_stars.size()) ? m_stars[static_cast<std::size_t>(n - 1)] : 0;
}

// Changes only memory; SaveGameData() has to follow for the stars to last.
void GameManager::earnStars(int n, int stars) {
    if (n < 1 || n > static_cast<int>(m_stars.size())) return;
    int& best = m_stars[static_cast<std::size_t>(n - 1)];
    // Keeps the best result: a mission at 2 stars stays at 2 after a win with 1. The clamp stops a
    // larger number from passing kMostStars.
    best = std::max(best, std::clamp(stars, 0, kMostStars));
}

// The musket is always at hand; the other three once bought.
bool GameManager::owns(int weapon) const {
    switch (weapon) {
    case kMusket: return true;
    // The long rifle depends on UnlockCannoneer; there is no unlock field of its own name.
    case kLongRifle: return UnlockCannoneer >= 1;
    case kGatlingGun: return UnlockGatling >= 1;
    case kCannon: return UnlockCannon >= 1;
    default: return false;
    }
}

// Puts the chosen character where the scene's player stands. Index 0 means the scene's own player
// stays, and InitializeGameData() resets to it, so a swap needs an index set after loading.
void GameManager::OnSceneLoaded(const SceneInfo& scene, LoadSceneMode) {
    if (scene.name == TagManager::MAIN_MENU_NAME || character_Index == 0) return;
    // An index outside the list leaves the scene's player in place.
    if (character_Index < 0 || character_Index >= static_cast<int>(characters.size())) return;
    const ObjectTemplate* character = characters[static_cast<std::size_t>(character_Index)];
    // Looked up before the new character is created, so the search can only meet objects the scene
    // already had.
    GameObject* player = world().findWithTag(TagManager::PLAYER_TAG);
    if (!character || !player) return;
    // The old player is switched off only after its position has been used. It is not destroyed,
    // so references to it still lead to an object, though an inactive one.
    world().instantiate(*character, player->position(), 0.0f);
    player->setActive(false);
}

} // namespace palisade
