// The armoury's half of the main menu: the weapon choice and its highlight, the ten
// purchases, and hiding the buy buttons of what was bought.

#include <vector>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/saturating.h"
#include "core/weapon_table.h"
#include "menu/main_menu_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

using M = MainMenuController;

void hide(const ObjectRef& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}

} // namespace

// One row of the price list: what it costs, what it does to the store, and the buy buttons
// that go once it is bought (a fence tier takes the cheaper tiers' buttons with it).
struct MainMenuController::Purchase {
    int price;
    // The row's own buy button, as the menu scene names it; its "Price" label shows `price`.
    const char* button;
    void (*apply)(GameManager&);
    ObjectRef M::*hides[3];
    // Null: always on sale. A fence tier is on sale only once the tier below it is built.
    bool (*onSale)(const GameManager&) = nullptr;
    // The weapon a purchase puts in hand, or -1.
    int chooses = -1;
};

namespace {

// The fence tiers are built one on top of the other, in order: each adds its health to the
// tier below, so no tier is ever paid for that adds nothing. The stored bonus after tier N
// is kFenceTiers[N]. scripts/make-menu-scene writes each tier's line from these numbers; run it
// again after changing one.
constexpr int kFenceTiers[] = {0, 50, 100, 200};

bool fenceTierOnSale(const GameManager& g, int tier) {
    return g.FenceHealth >= kFenceTiers[tier - 1] && g.FenceHealth < kFenceTiers[tier];
}

constexpr M::Purchase kBarricade1{.price = 500,
                                  .button = "FenceUpgradeButton1",
                                  .apply = [](GameManager& g) { g.FenceHealth = kFenceTiers[1]; },
                                  .hides = {&M::FenceUpgradeButton1},
                                  .onSale = [](const GameManager& g) { return fenceTierOnSale(g, 1); }};
constexpr M::Purchase kBarricade2{.price = 500,
                                  .button = "FenceUpgradeButton2",
                                  .apply = [](GameManager& g) { g.FenceHealth = kFenceTiers[2]; },
                                  .hides = {&M::FenceUpgradeButton1, &M::FenceUpgradeButton2},
                                  .onSale = [](const GameManager& g) { return fenceTierOnSale(g, 2); }};
constexpr M::Purchase kBarricade3{.price = 1000,
                                  .button = "FenceUpgradeButton3",
                                  .apply = [](GameManager& g) { g.FenceHealth = kFenceTiers[3]; },
                                  .hides = {&M::FenceUpgradeButton1, &M::FenceUpgradeButton2, &M::FenceUpgradeButton3},
                                  .onSale = [](const GameManager& g) { return fenceTierOnSale(g, 3); }};
constexpr M::Purchase kCannoneer{
    .price = kWeapons[GameManager::kLongRifle].price,
    .button = "BuyCannonerButton",
    .apply = [](GameManager& g) { g.UnlockCannoneer = saturatingAdd(g.UnlockCannoneer, 1); },
    .hides = {&M::BuyCannonerButton},
    .chooses = GameManager::kLongRifle};
constexpr M::Purchase kGatling{.price = kWeapons[GameManager::kGatlingGun].price,
                               .button = "BuyGatlingButton",
                               .apply = [](GameManager& g) { g.UnlockGatling = saturatingAdd(g.UnlockGatling, 1); },
                               .hides = {&M::BuyGatlingButton},
                               .chooses = GameManager::kGatlingGun};
constexpr M::Purchase kCannon{.price = kWeapons[GameManager::kCannon].price,
                              .button = "BuyCannonButton",
                              .apply = [](GameManager& g) { g.UnlockCannon = saturatingAdd(g.UnlockCannon, 1); },
                              .hides = {&M::BuyCannonButton},
                              .chooses = GameManager::kCannon};
constexpr M::Purchase kTroopArm{.price = 500,
                                .button = "ArmouredBuyButton",
                                .apply = [](GameManager& g) { g.ArmouredLock = saturatingAdd(g.ArmouredLock, 1); },
                                .hides = {&M::ArmouredBuyButton}};
constexpr M::Purchase kTroopCan{.price = 1000,
                                .button = "CannoneerTroopBuyButton",
                                .apply = [](GameManager& g) { g.CannoneerLock = saturatingAdd(g.CannoneerLock, 1); },
                                .hides = {&M::CannoneerTroopBuyButton}};
constexpr M::Purchase kTroopBoo{.price = 1500,
                                .button = "BoomerBuyButton",
                                .apply = [](GameManager& g) { g.BoomerLock = saturatingAdd(g.BoomerLock, 1); },
                                .hides = {&M::BoomerBuyButton}};
constexpr M::Purchase kTroopGat{.price = 2000,
                                .button = "GatlingGunnerBuyButton",
                                .apply = [](GameManager& g) { g.GatlingLock = saturatingAdd(g.GatlingLock, 1); },
                                .hides = {&M::GatlingGunnerBuyButton}};

// The armoury's price list. scripts/make-menu-scene reads the prices from the definitions above
// (`.price` a number or a weapon's row of kWeapons, and `.button`), so each stays one
// `constexpr M::Purchase` in designated initialisers; run it again after changing a price.
constexpr const M::Purchase* kPriceList[] = {&kBarricade1, &kBarricade2, &kBarricade3, &kCannoneer, &kGatling,
                                             &kCannon,     &kTroopArm,   &kTroopCan,   &kTroopBoo,  &kTroopGat};

constexpr int kTestingFunds = 100000;

constexpr Color kOnSale{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNotYet{0.45f, 0.45f, 0.45f, 1.0f};

// A buy button that cannot be pressed yet is dimmed, with its price.
void offer(const ObjectRef& button, bool onSale) {
    GameObject* o = button.get();
    if (!o) return;
    if (Button* b = o->getComponent<Button>()) b->interactable = onSale;
    std::vector<Image*> pictures;
    o->getComponentsInChildren(pictures, true);
    for (Image* picture : pictures) picture->color = onSale ? kOnSale : kNotYet;
}

} // namespace

std::vector<MainMenuController::ShownPrice> MainMenuController::armouryPrices() {
    std::vector<ShownPrice> prices;
    for (const Purchase* item : kPriceList) prices.push_back({item->button, item->price});
    return prices;
}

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

// Something not on sale (a fence tier out of order) is refused without a word: its button
// is dimmed and cannot be pressed, so only a stray call reaches here.
void MainMenuController::buy(const Purchase& item) {
    GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    if (item.onSale && !item.onSale(*progress)) return;
    if (progress->UpgradePoints < item.price) {
        if (GameObject* panel = NotEnoughPanel.get()) panel->setActive(true);
        return;
    }
    item.apply(*progress);
    progress->UpgradePoints -= item.price;
    if (item.chooses >= 0) progress->currentWeapon = item.chooses;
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

// The choice is saved with the rest, so the next run starts with the same weapon.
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
    if (g.FenceHealth >= kFenceTiers[1]) hide(FenceUpgradeButton1);
    if (g.FenceHealth >= kFenceTiers[2]) hide(FenceUpgradeButton2);
    if (g.FenceHealth >= kFenceTiers[3]) hide(FenceUpgradeButton3);
}

// A value outside 0 to 3 leaves the highlights as they are. The chosen weapon's choice
// button gives way to its highlight, so a weapon is either "Chosen" or offers "Choose".
void MainMenuController::showWeaponChoice(const GameManager& g) {
    const int w = g.currentWeapon;
    if (w < 0 || w > 3) return;
    const ObjectRef* highlights[] = {&seletedmusket, &seletedCannoneer, &selectedGatling, &selectedCannon};
    for (int i = 0; i < 4; ++i) {
        GameObject* highlight = highlights[i]->get();
        if (!highlight) continue;
        highlight->setActive(w == i);
        if (GameObject* row = highlight->parent())
            if (GameObject* choose = row->findChild(kChooseButton)) choose->setActive(w != i);
    }
}

// Fence tiers above the next one wait, dimmed, until the tiers below them are built.
void MainMenuController::showFenceTiers(const GameManager& g) {
    offer(FenceUpgradeButton1, kBarricade1.onSale(g));
    offer(FenceUpgradeButton2, kBarricade2.onSale(g));
    offer(FenceUpgradeButton3, kBarricade3.onSale(g));
}

} // namespace palisade
