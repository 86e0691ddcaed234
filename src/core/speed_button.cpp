#include "core/speed_button.h"

#include <string>

#include "audio/audio_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void SpeedButton::describe(ClassBuilder<SpeedButton>& c) {
    c.field("label", &SpeedButton::label);
    c.op("ToggleSpeed", &SpeedButton::ToggleSpeed);
}

void SpeedButton::start() { setRate(1); }

// The menu and the next battle run at normal pace, however this one was left.
void SpeedButton::onDestroy() { world().time().setPlayRate(1); }

void SpeedButton::ToggleSpeed() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
    setRate(world().time().playRate() == 1 ? kFast : 1);
}

void SpeedButton::setRate(int rate) {
    world().time().setPlayRate(rate);
    if (Text* text = label.get()) text->setText(std::to_string(rate) + "x");
}

} // namespace palisade
