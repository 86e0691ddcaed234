// The armoury's half of the main menu: the weapon choice and its highlight, the ten
// purchases, and hiding the buy buttons of what was bought.

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/saturating.h"
#include "menu/main_menu_controller.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

using M = MainMenuController;

void hide(const ObjectRef& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}

void show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

} // namespace

// One row of the price list: what it costs, what it does to the store, and the buy buttons
// that go once it is bought (a fence tier takes the cheaper tiers' buttons with it).
struct MainMenuController::Purchase {
    int price;
    void (*apply)(GameManager&);
    ObjectRef M::*hides[3];
};

namespace {

// The fence tiers set the stored bonus outright: the second tier after the first is 100, not 150.
constexpr M::Purchase kBarricade1{500, [](GameManager& g) { g.FenceHealth = 50; }, {&M::FenceUpgradeButton1}};
constexpr M::Purchase kBarricade2{
    1000, [](GameManager& g) { g.FenceHealth = 100; }, {&M::FenceUpgradeButton1, &M::FenceUpgradeButton2}};
constexpr M::Purchase kBarricade3{1500,
                                  [](GameManager& g) { g.FenceHealth = 200; },
                                  {&M::FenceUpgradeButton1, &M::FenceUpgradeButton2, &M::FenceUpgradeButton3}};
constexpr M::Purchase kCannoneer{
    2000, [](GameManager& g) { g.UnlockCannoneer = saturatingAdd(g.UnlockCannoneer, 1); }, {&M::BuyCannonerButton}};
constexpr M::Purchase kGatling{
    5000, [](GameManager& g) { g.UnlockGatling = saturatingAdd(g.UnlockGatling, 1); }, {&M::BuyGatlingButton}};
constexpr M::Purchase kCannon{
    10000, [](GameManager& g) { g.UnlockCannon = saturatingAdd(g.UnlockCannon, 1); }, {&M::BuyCannonButton}};
constexpr M::Purchase kTroopArm{
    500, [](GameManager& g) { g.ArmouredLock = saturatingAdd(g.ArmouredLock, 1); }, {&M::ArmouredBuyButton}};
constexpr M::Purchase kTroopCan{
    1000, [](GameManager& g) { g.CannoneerLock = saturatingAdd(g.CannoneerLock, 1); }, {&M::CannoneerTroopBuyButton}};
constexpr M::Purchase kTroopBoo{
    1500, [](GameManager& g) { g.BoomerLock = saturatingAdd(g.BoomerLock, 1); }, {&M::BoomerBuyButton}};
constexpr M::Purchase kTroopGat{
    2000, [](GameManager& g) { g.GatlingLock = saturatingAdd(g.GatlingLock, 1); }, {&M::GatlingGunnerBuyButton}};

constexpr int kTestingFunds = 100000;

} // namespace

void MainMenuController::UnlockBarricade1() { buy(kBarricade1); }
void MainMenuController::UnlockBarricade2() { buy(kBarricade2); }
void MainMenuController::UnlockBarricade3() { buy(kBarricade3); }
void MainMenuController::UnlockCannoneer() { buy(kCannoneer); }
void MainMenuController::UnlockGatling() { buy(kGatling); }
void MainMenuController::UnlockCannon() { buy(kCannon); }
void MainMenuController::UnlockTroopArm() { buy(kTroopArm); }
void MainMenuController::UnlockTroopCan() { buy(kTroopCan); }
void MainMenuController::UnlockTroopBoo() { buy(kTroopBoo); }
void MainMenuController::UnlockTroopGat() { buy(kTroopGat); }

void MainMenuController::buy(const Purchase& item) {
    GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    if (progress->UpgradePoints < item.price) {
        if (GameObject* panel = NotEnoughPanel.get()) panel->setActive(true);
        return;
    }
    item.apply(*progress);
    progress->UpgradePoints -= item.price;
    progress->SaveGameData();
    for (ObjectRef M::*button : item.hides)
        if (button) hide(this->*button);
    if (AudioManager* audio = AudioManager::instance.get()) audio->MoneySounds();
}

void MainMenuController::AddFundsForTesting() {
    GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    progress->UpgradePoints = saturatingAdd(progress->UpgradePoints, kTestingFunds);
    progress->SaveGameData();
}

// The choice is not one of the saved keys: every run of the game starts with the musket.
void MainMenuController::chooseWeapon(int weapon) {
    GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    progress->currentWeapon = weapon;
    progress->SaveGameData();
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
}

void MainMenuController::hideBoughtItems(const GameManager& g) {
    if (g.UnlockCannoneer >= 1) hide(BuyCannonerButton);
    if (g.UnlockGatling >= 1) hide(BuyGatlingButton);
    if (g.UnlockCannon >= 1) hide(BuyCannonButton);
    if (g.ArmouredLock >= 1) hide(ArmouredBuyButton);
    if (g.CannoneerLock >= 1) hide(CannoneerTroopBuyButton);
    if (g.BoomerLock >= 1) hide(BoomerBuyButton);
    if (g.GatlingLock >= 1) hide(GatlingGunnerBuyButton);
    if (g.FenceHealth >= 50) hide(FenceUpgradeButton1);
    if (g.FenceHealth >= 100) hide(FenceUpgradeButton2);
    if (g.FenceHealth >= 200) hide(FenceUpgradeButton3);
}

// A value outside 0 to 3 leaves the highlights as they are.
void MainMenuController::showWeaponChoice(const GameManager& g) {
    const int w = g.currentWeapon;
    if (w < 0 || w > 3) return;
    show(seletedmusket, w == 0);
    show(seletedCannoneer, w == 1);
    show(selectedGatling, w == 2);
    show(selectedCannon, w == 3);
}

} // namespace palisade
