#pragma once

#include <array>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class GameManager;
class Text;
template <class T> class ClassBuilder;

// The main menu's one driver: the title panel, the mission map with its locks and flags, the
// Money, Kills and Casualties counters, the armoury, the challenges and the war-mode entry.
// Everything it shows comes from GameManager at start-up and every frame; it keeps nothing
// between visits. The scene's buttons call its operations; the scene owns every object it
// switches.
class MainMenuController final : public Component {
public:
    static constexpr int kMissions = 32;
    static constexpr int kChallenges = 15;
    static constexpr int kLastScene = 35;
    // Beside each weapon's highlight in the armoury: the button that chooses the weapon.
    static constexpr const char* kChooseButton = "ChooseButton";

    // The armoury (armoury.cpp).
    ObjectRef BuyCannonerButton, BuyGatlingButton, BuyCannonButton;
    ObjectRef seletedmusket, seletedCannoneer, selectedGatling, selectedCannon;
    ObjectRef NotEnoughPanel;
    ObjectRef ArmouredBuyButton, CannoneerTroopBuyButton, BoomerBuyButton, GatlingGunnerBuyButton;
    ObjectRef FenceUpgradeButton1, FenceUpgradeButton2, FenceUpgradeButton3;
    // War mode (war_mode.cpp).
    ObjectRef WarModePanel, WarModeLock, LockedWarModePanel;
    // The map (mission_map.cpp), by mission number: Lock[2] ... Lock[32], Flag[1] ... Flag[32].
    std::array<ObjectRef, kMissions + 1> Lock;
    std::array<ObjectRef, kMissions + 1> Flag;
    // The challenges (challenges.cpp), by challenge number 1 to 15.
    std::array<ObjectRef, kChallenges + 1> claimButton;
    std::array<ObjectRef, kChallenges + 1> CompleletedChallenge;
    // The title panel.
    ObjectRef mainmenu;

    // Scene starts: click, time at normal speed, load. StartLevel0 loads scene 10; no
    // operation loads scene 0. Each StartLevelN operation calls this with its scene.
    void StartLevel(int buildIndex);
    void RemoveStartMenu();
    void QuitButton();
    void PlayClickSound();

    // The weapon the next battle starts with: 0 musket, 1 cannoneer, 2 Gatling, 3 cannon.
    void musket() { chooseWeapon(0); }
    void cannoneer() { chooseWeapon(1); }
    void Gatling() { chooseWeapon(2); }
    void cannon() { chooseWeapon(3); }

    // Purchases: a price the upgrade points do not cover opens NotEnoughPanel and changes nothing.
    void UnlockBarricade1();
    void UnlockBarricade2();
    void UnlockBarricade3();
    void UnlockCannoneer();
    void UnlockGatling();
    void UnlockCannon();
    void UnlockTroopArm();
    void UnlockTroopCan();
    void UnlockTroopBoo();
    void UnlockTroopGat();
    // A developer's shortcut: 100000 upgrade points, saved. No shipped button calls it.
    void AddFundsForTesting();

    // Pays challenge n's reward (1 to 15) and marks it collected; each claimChallengeN calls it.
    void claimChallenge(int n);
    // The war-mode entry: the war-mode panel once mission 8 is won, else the locked panel.
    void OpenWarModePanel();
    // The one war-mode gate, used by the entry and by the start-up that hides its lock.
    static bool warModeOpen(const GameManager& progress);

    void start() override;
    void update() override;
    static void describe(ClassBuilder<MainMenuController>& c);

    // One row of the armoury's price list (armoury.cpp).
    struct Purchase;
    // What the armoury charges for what each buy button sells, by the button's object name:
    // the button's "Price" label must show the same (checkArmouryPrices).
    struct ShownPrice {
        const char* button;
        int price;
    };
    static std::vector<ShownPrice> armouryPrices();

private:
    void chooseWeapon(int weapon);
    void buy(const Purchase& item);
    void showChallenges(GameManager& progress);
    void showMissionMap(GameManager& progress);
    void hideBoughtItems(const GameManager& progress);
    void showWeaponChoice(const GameManager& progress);
    void showFenceTiers(const GameManager& progress);
    void showCounters(const GameManager& progress);
    void findCounters();

    // The three counters, found by object name at start-up.
    Ref<Text> Money;
    Ref<Text> Kills;
    Ref<Text> Casualties;
};

} // namespace palisade
