// The challenges' half of the main menu: 15 rows, each a condition on the lifetime counters
// and a reward in upgrade points that is paid once.

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/saturating.h"
#include "menu/main_menu_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

// What a row counts and how far it must go: "at least `target`" of `count`.
struct Challenge {
    int (*count)(const GameManager&, int target);
    int target;
    const char* counted; // the row's progress, as "Kills 30/100"
    int reward; // the menu scene's "Reward" label of the row shows the same
};

int kills(const GameManager& g, int) { return g.Kills; }
int losses(const GameManager& g, int) { return g.Casualties; }
// A mission row's target is its mission. It counts the missions won up to it, so "Won 3/8"
// grows with every win.
int wonUpTo(const GameManager& g, int mission) {
    int won = 0;
    for (int n = 1; n <= mission; ++n) won += g.completedMission(n) >= 1 ? 1 : 0;
    return won;
}

// Row N of the panel is entry N - 1.
const Challenge kRows[MainMenuController::kChallenges] = {
    {kills, 100, "Kills", 100},   {kills, 500, "Kills", 250},    {kills, 1000, "Kills", 500},
    {kills, 2500, "Kills", 1000}, {kills, 10000, "Kills", 5000}, {wonUpTo, 8, "Won", 500},
    {wonUpTo, 16, "Won", 1000},   {wonUpTo, 24, "Won", 2000},    {wonUpTo, 32, "Won", 2500},
    {losses, 1000, "Lost", 500},  {wonUpTo, 1, "Won", 50},       {wonUpTo, 5, "Won", 150},
    {wonUpTo, 10, "Won", 300},    {wonUpTo, 20, "Won", 1200},    {wonUpTo, 30, "Won", 2500},
};

// A mission row is met by winning its mission, whatever came before it.
bool met(const Challenge& row, const GameManager& g) {
    if (row.count == wonUpTo) return g.completedMission(row.target) >= 1;
    return row.count(g, row.target) >= row.target;
}

GameObject* progressLine(const ObjectRef& claim) {
    GameObject* button = claim.get();
    return button && button->parent() ? button->parent()->findChild("NotYet") : nullptr;
}

// The row's "not yet" line, which shows only while the row is neither met nor collected: the
// claim button and the completed marker are narrower than the longest count, which would
// otherwise peek out at their sides.
void showProgress(const ObjectRef& claim, const Challenge& row, const GameManager& g, bool shown) {
    GameObject* line = progressLine(claim);
    Text* text = line ? line->getComponent<Text>() : nullptr;
    if (!text) return;
    const int count = std::min(row.count(g, row.target), row.target);
    text->setText(std::string(row.counted) + " " + std::to_string(count) + "/" + std::to_string(row.target));
    line->setActive(shown);
}

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

} // namespace

// A collected row shows its marker even when its condition no longer holds (a store
// written elsewhere); a row neither met nor collected stays as the scene has it.
void MainMenuController::showChallenges(GameManager& progress) {
    for (int n = 1; n <= kChallenges; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int claimed = progress.ChallengeCompleted(n);
        const bool due = met(kRows[i - 1], progress) && claimed == 0;
        showProgress(claimButton[i], kRows[i - 1], progress, !due && claimed < 1);
        if (due) {
            setActive(claimButton[i], true);
        } else if (claimed >= 1) {
            setActive(claimButton[i], false);
            setActive(CompleletedChallenge[i], true);
        }
    }
}

// Reachable only through the claim button, which start-up shows for a met, uncollected
// row and which this hides at once; so it tests nothing itself.
void MainMenuController::claimChallenge(int n) {
    GameManager* progress = GameManager::instance.get();
    if (!progress || n < 1 || n > kChallenges) return;
    const auto i = static_cast<std::size_t>(n);
    setActive(claimButton[i], false);
    setActive(CompleletedChallenge[i], true);
    if (GameObject* line = progressLine(claimButton[i])) line->setActive(false);
    progress->ChallengeCompleted(n) = saturatingAdd(progress->ChallengeCompleted(n), 1);
    progress->UpgradePoints = saturatingAdd(progress->UpgradePoints, kRows[i - 1].reward);
    progress->SaveGameData();
    if (AudioManager* audio = AudioManager::instance.get()) audio->MoneySounds();
}

} // namespace palisade
