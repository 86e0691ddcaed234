#include "core/pause_key.h"

#include "core/gameplay_controller.h"
#include "platform/input/input_source.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

// The key must work on a paused battle, so it is not held while time stands still.
void PauseKey::describe(ClassBuilder<PauseKey>& c) { c.runsWhileFrozen(); }

void PauseKey::update() {
    if (!world().input().keyDown(kEscape)) return;
    GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    const GameObject* panel = level->pausePanel.get();
    if (panel && panel->activeInHierarchy()) level->ResumeGame();
    else if (world().time().timeScale() > 0.0f) level->PauseGame();
}

} // namespace palisade
