#include "core/battle_tutorial.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/singleton.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void BattleTutorial::describe(ClassBuilder<BattleTutorial>& c) {
    c.runsWhileFrozen();
    c.field("hintPanel", &BattleTutorial::hintPanel);
    c.field("hintText", &BattleTutorial::hintText);
    c.field("hintCounter", &BattleTutorial::hintCounter);
    c.field("hints", &BattleTutorial::hints);
    c.op("NextHint", &BattleTutorial::NextHint);
    c.op("SkipTutorial", &BattleTutorial::SkipTutorial);
}

void BattleTutorial::awake() { registerFirstInScene(instance, *this); }

void BattleTutorial::onDestroy() {
    if (instance.get() == this) instance = {};
}

// Only a player who has not yet won the first mission needs the lessons.
void BattleTutorial::start() {
    GameManager* progress = GameManager::instance.get();
    const bool learnt = progress && progress->completedMission(1) >= 1;
    if (learnt || hints.empty()) {
        if (GameObject* panel = hintPanel.get()) panel->setActive(false);
        return;
    }
    if (GameplayController* level = GameplayController::instance.get()) level->startTutorial();
    show(0);
}

void BattleTutorial::show(int index) {
    m_current = index;
    if (GameObject* panel = hintPanel.get()) panel->setActive(true);
    if (Text* text = hintText.get()) text->setText(hints[static_cast<std::size_t>(index)]);
    if (Text* counter = hintCounter.get())
        counter->setText(std::to_string(index + 1) + " / " + std::to_string(hints.size()));
}

void BattleTutorial::NextHint() {
    if (!showing()) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
    if (m_current + 1 < static_cast<int>(hints.size())) show(m_current + 1);
    else finish();
}

void BattleTutorial::SkipTutorial() {
    if (!showing()) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
    finish();
}

void BattleTutorial::finish() {
    m_current = -1;
    if (GameObject* panel = hintPanel.get()) panel->setActive(false);
    if (GameplayController* level = GameplayController::instance.get()) level->endTutorial();
}

} // namespace palisade
