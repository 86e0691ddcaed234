// The challenges' half of the main menu: 15 rows, each a condition on the lifetime counters
// and a reward in upgrade points that is paid once.

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/saturating.h"
#include "menu/main_menu_controller.h"
#include "platform/objects/game_object.h"

namespace palisade {

namespace {

struct Challenge {
    bool (*met)(const GameManager&);
    int reward;
};

// Row N of the panel is entry N - 1; every comparison is "at least".
constexpr Challenge kRows[MainMenuController::kChallenges] = {
    {[](const GameManager& g) { return g.Kills >= 100; }, 100},
    {[](const GameManager& g) { return g.Kills >= 500; }, 250},
    {[](const GameManager& g) { return g.Kills >= 1000; }, 500},
    {[](const GameManager& g) { return g.Kills >= 2500; }, 1000},
    {[](const GameManager& g) { return g.Kills >= 10000; }, 5000},
    {[](const GameManager& g) { return g.completedMission8 >= 1; }, 500},
    {[](const GameManager& g) { return g.completedMission16 >= 1; }, 1000},
    {[](const GameManager& g) { return g.completedMission24 >= 1; }, 2000},
    {[](const GameManager& g) { return g.completedMission32 >= 1; }, 2500},
    {[](const GameManager& g) { return g.Casualties >= 1000; }, 500},
    {[](const GameManager& g) { return g.completedMission1 >= 1; }, 50},
    {[](const GameManager& g) { return g.completedMission5 >= 1; }, 150},
    {[](const GameManager& g) { return g.completedMission10 >= 1; }, 300},
    {[](const GameManager& g) { return g.completedMission20 >= 1; }, 1200},
    {[](const GameManager& g) { return g.completedMission30 >= 1; }, 2500},
};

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
        if (kRows[i - 1].met(progress) && claimed == 0) {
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
    progress->ChallengeCompleted(n) = saturatingAdd(progress->ChallengeCompleted(n), 1);
    progress->UpgradePoints = saturatingAdd(progress->UpgradePoints, kRows[i - 1].reward);
    progress->SaveGameData();
    if (AudioManager* audio = AudioManager::instance.get()) audio->MoneySounds();
}

} // namespace palisade
