/*
 * Ties the menu scene to the stored progress. describe registers the names under which object
 * references are filled in and calls are made; start then does the work needed once per load, and
 * update refreshes what can change while the menu is open. Purchases, claims and weapon choices
 * write to the shared GameManager, and the next update shows the result. Without a GameManager the
 * progress displays are left as they are.
 */
#include "menu/main_menu_controller.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "platform/content/scene_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/system_shell.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {

using M = MainMenuController;

// The button of scene 10 is StartLevel0; there is no StartLevel10.
std::string startLevelName(int buildIndex) { return "StartLevel" + std::to_string(buildIndex == 10 ? 0 : buildIndex); }

// Gives an empty Ref when the object or its Text is missing; setCount then skips that label.
Ref<Text> textNamed(World& world, const char* name) {
    GameObject* o = world.find(name);
    return Ref<Text>(o ? o->getComponent<Text>() : nullptr);
}

void setCount(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->setText(std::to_string(value));
}

void click() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
}

} // namespace

// The strings are the names by which content refers to these members, so renaming one here means
// changing the content that uses it.
void MainMenuController::describe(ClassBuilder<MainMenuController>& c) {
    // Its start-up sets game time running, so it must not wait for time to run.
    c.runsWhileFrozen();
    c.field("BuyCannonerButton", &M::BuyCannonerButton);
    c.field("BuyGatlingButton", &M::BuyGatlingButton);
    c.field("BuyCannonButton", &M::BuyCannonButton);
    c.field("seletedmusket", &M::seletedmusket);
    c.field("seletedCannoneer", &M::seletedCannoneer);
    c.field("selectedGatling", &M::selectedGatling);
    c.field("selectedCannon", &M::selectedCannon);
    c.field("NotEnoughPanel", &M::NotEnoughPanel);
    c.field("ArmouredBuyButton", &M::ArmouredBuyButton);
    c.field("CannoneerTroopBuyButton", &M::CannoneerTroopBuyButton);
    c.field("BoomerBuyButton", &M::BoomerBuyButton);
    c.field("GatlingGunnerBuyButton", &M::GatlingGunnerBuyButton);
    c.field("FenceUpgradeButton1", &M::FenceUpgradeButton1);
    c.field("FenceUpgradeButton2", &M::FenceUpgradeButton2);
    c.field("FenceUpgradeButton3", &M::FenceUpgradeButton3);
    c.field("WarModePanel", &M::WarModePanel);
    c.field("WarModeLock", &M::WarModeLock);
    c.field("LockedWarModePanel", &M::LockedWarModePanel);
    // Elements are indexed by mission or row number, not from zero: claimButton1 fills
    // claimButton[1], the same index showChallenges and claimChallenge use. Locks begin at 2, so
    // no name is registered for a first one.
    for (std::size_t n = 2; n <= kMissions; ++n) c.element("Lock" + std::to_string(n), &M::Lock, n);
    for (std::size_t n = 1; n <= kMissions; ++n) c.element("Flag" + std::to_string(n), &M::Flag, n);
    for (std::size_t n = 1; n <= kChallenges; ++n) c.element("claimButton" + std::to_string(n), &M::claimButton, n);
    for (std::size_t n = 1; n <= kChallenges; ++n)
        c.element("CompleletedChallenge" + std::to_string(n), &M::CompleletedChallenge, n);
    c.field("mainmenu", &M::mainmenu);

    // The lambda copies the scene number, so each operation keeps its own: StartLevel3 loads scene
    // 3, while StartLevel0 loads scene 10.
    for (int scene = 1; scene <= kLastScene; ++scene)
        c.opWith(startLevelName(scene), OpArg::Kind::None, [scene](M& m, const OpArg&) { m.StartLevel(scene); });
    c.op("RemoveStartMenu", &M::RemoveStartMenu);
    c.op("QuitButton", &M::QuitButton);
    c.op("PlayClickSound", &M::PlayClickSound);
    c.op("musket", &M::musket);
    c.op("cannoneer", &M::cannoneer);
    c.op("Gatling", &M::Gatling);
    c.op("cannon", &M::cannon);
    c.op("UnlockBarricade1", &M::UnlockBarricade1);
    c.op("UnlockBarricade2", &M::UnlockBarricade2);
    c.op("UnlockBarricade3", &M::UnlockBarricade3);
    c.op("UnlockCannoneer", &M::UnlockCannoneer);
    c.op("UnlockGatling", &M::UnlockGatling);
    c.op("UnlockCannon", &M::UnlockCannon);
    c.op("UnlockTroopArm", &M::UnlockTroopArm);
    c.op("UnlockTroopCan", &M::UnlockTroopCan);
    c.op("UnlockTroopBoo", &M::UnlockTroopBoo);
    c.op("UnlockTroopGat", &M::UnlockTroopGat);
    c.op("AddFundsForTesting", &M::AddFundsForTesting);
    for (int n = 1; n <= kChallenges; ++n)
        c.opWith("claimChallenge" + std::to_string(n), OpArg::Kind::None,
                 [n](M& m, const OpArg&) { m.claimChallenge(n); });
    c.op("OpenWarModePanel", &M::OpenWarModePanel);
}

void MainMenuController::start() {
    world().time().setTimeScale(1.0f);
    if (GameManager* progress = GameManager::instance.get()) {
        // The count outlives this controller in GameManager, so coming back to the menu skips the
        // title once it has been dismissed.
        if (progress->startMenuCount >= 1 && mainmenu) mainmenu->setActive(false);
        showChallenges(*progress);
        showMissionMap(*progress);
        // Needed only at start, because buy hides the buttons of whatever is bought later.
        hideBoughtItems(*progress);
    }
    // Outside the progress test, so the labels are ready even if a GameManager appears only later.
    findCounters();
}

// Refreshing here spares buy and chooseWeapon from touching labels or highlights. With 700 points
// and no fence bonus, buying the first tier leaves 200 points and a FenceHealth of 50; the next
// update shows 200 and lights the second tier's button, which is on sale from 50 to 99.
void MainMenuController::update() {
    const GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    showCounters(*progress);
    showWeaponChoice(*progress);
    showFenceTiers(*progress);
}

// These three labels are found by object name instead of being bound in describe, so renaming one
// in the scene leaves its number unshown.
void MainMenuController::findCounters() {
    Money = textNamed(world(), "Money");
    Kills = textNamed(world(), "Kills");
    Casualties = textNamed(world(), "Casualties");
}

// Kills and Casualties on the left are this class's labels; the numbers of the same name come from
// progress.
void MainMenuController::showCounters(const GameManager& progress) {
    setCount(Money, progress.UpgradePoints);
    setCount(Kills, progress.Kills);
    setCount(Casualties, progress.Casualties);
}

void MainMenuController::StartLevel(int buildIndex) {
    click();
    world().time().setTimeScale(1.0f);
    world().scenes().load(buildIndex);
}

// Only counts the dismissal: the title's button hides the panel itself, and the count
// (never saved) keeps it hidden on every later visit of this run.
void MainMenuController::RemoveStartMenu() {
    // start tests for at least 1, so repeated dismissals make no difference.
    if (GameManager* progress = GameManager::instance.get()) progress->startMenuCount += 1;
    click();
}

void MainMenuController::QuitButton() { world().shell().quit(); }

void MainMenuController::PlayClickSound() { click(); }

} // namespace palisade
