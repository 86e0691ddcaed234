#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/content/scene_manager.h"
#include "platform/objects/component.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// The player's lasting progress, held in memory for the whole run and written back to the
// progress store on every save. Created with the main menu; survives scene loads.
class GameManager final : public Component {
public:
    static inline Ref<GameManager> instance;

    // The armoury's weapons, as `currentWeapon` numbers them.
    static constexpr int kMusket = 0;
    static constexpr int kLongRifle = 1;
    static constexpr int kGatlingGun = 2;
    static constexpr int kCannon = 3;
    // The weapon choice is kept under its own key, saved after the 60 others; a store that
    // never had it, or names a weapon not bought, starts with the musket.
    static constexpr const char* kWeaponKey = "CurrentWeapon";
    // The most stars a mission has earned (0 until won, then 1 to 3 for the fence left),
    // each under a key of its own ("lvl1stars" ... "lvl32stars"), saved after the weapon.
    static constexpr int kMostStars = 3;

    std::vector<const ObjectTemplate*> characters;
    int character_Index = 0;
    int startMenuCount = 0;
    int currentWeapon = 0;
    int APScore = 0;
    int UpgradePoints = 0;
    int ArmouredLock = 0;
    int CannoneerLock = 0;
    int BoomerLock = 0;
    int GatlingLock = 0;
    int GameCounter = 0;
    int FenceHealth = 0;
    int UnlockCannoneer = 0;
    int UnlockGatling = 0;
    int UnlockCannon = 0;
    int Kills = 0;
    int Casualties = 0;
    int ChallengeCompleted1 = 0, ChallengeCompleted2 = 0, ChallengeCompleted3 = 0, ChallengeCompleted4 = 0,
        ChallengeCompleted5 = 0, ChallengeCompleted6 = 0, ChallengeCompleted7 = 0, ChallengeCompleted8 = 0,
        ChallengeCompleted9 = 0, ChallengeCompleted10 = 0, ChallengeCompleted11 = 0, ChallengeCompleted12 = 0,
        ChallengeCompleted13 = 0, ChallengeCompleted14 = 0, ChallengeCompleted15 = 0;
    int completedMission1 = 0, completedMission2 = 0, completedMission3 = 0, completedMission4 = 0,
        completedMission5 = 0, completedMission6 = 0, completedMission7 = 0, completedMission8 = 0,
        completedMission9 = 0, completedMission10 = 0, completedMission11 = 0, completedMission12 = 0,
        completedMission13 = 0, completedMission14 = 0, completedMission15 = 0, completedMission16 = 0,
        completedMission17 = 0, completedMission18 = 0, completedMission19 = 0, completedMission20 = 0,
        completedMission21 = 0, completedMission22 = 0, completedMission23 = 0, completedMission24 = 0,
        completedMission25 = 0, completedMission26 = 0, completedMission27 = 0, completedMission28 = 0,
        completedMission29 = 0, completedMission30 = 0, completedMission31 = 0, completedMission32 = 0;

    // Mission N's win counter (1 to 32) and challenge N's claim counter (1 to 15).
    int& completedMission(int n);
    int completedMission(int n) const;
    int& ChallengeCompleted(int n);
    // Mission N's best stars (1 to 32); `earnStars` keeps the better of the old and the new.
    int missionStars(int n) const;
    void earnStars(int n, int stars);
    static std::string starsKey(int n);

    // Whether weapon `weapon` (0 to 3) may be taken up: the musket always, the others once bought.
    bool owns(int weapon) const;

    // Reads every persisted field from the store and resets the in-memory choices.
    void InitializeGameData();
    // Writes every persisted field to the store in save order, flushing after each key, and
    // then the weapon choice.
    void SaveGameData();
    void OnSceneLoaded(const SceneInfo& scene, LoadSceneMode mode);

    // The persisted keys in save order, each with its field.
    struct Key {
        const char* name;
        int GameManager::*field;
    };
    static const std::array<Key, 60>& saveOrder();
    static const std::array<Key, 60>& loadOrder();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(ClassBuilder<GameManager>& c);

private:
    SceneManager::ListenerId m_sceneListener = 0;
    std::array<int, 32> m_stars{};
};

} // namespace palisade
