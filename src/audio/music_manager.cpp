/*
 * Keeps the sound toggle's picture and the listener's volume in step with the stored "Muted"
 * value. The hub owns the flip; this component calls it and then applies the result through
 * updateState, which also runs once at start.
 */
#include "audio/music_manager.h"

#include "audio/audio_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/sound/audio_output.h"
#include "platform/store/key_value_store.h"

namespace palisade {

void MusicManager::describe(ClassBuilder<MusicManager>& c) {
    c.field("MusicToggleButton", &MusicManager::MusicToggleButton)
        .field("musicOnSprite", &MusicManager::musicOnSprite)
        .field("musicOffSprite", &MusicManager::musicOffSprite);
    c.op("PauseMusic", &MusicManager::PauseMusic);
}

void MusicManager::start() {
    music = Ref<AudioManager>(world().findObjectOfType<AudioManager>());
    updateState();
}

void MusicManager::PauseMusic() {
    // The flip must come before updateState, which reads the stored value back. With no hub
    // nothing is flipped, and the present choice is simply applied again.
    if (AudioManager* hub = music.get()) hub->ToggleSoundon();
    updateState();
}

void MusicManager::updateState() {
    const bool muted = world().store().getInt("Muted", 0) != 0;
    world().audio().setListenerVolume(muted ? 0.0f : 1.0f);
    // With no sound device the speaker shows what the player hears: nothing.
    const bool heard = !muted && !world().audio().silent();
    if (GameObject* button = MusicToggleButton.get())
        if (Image* image = button->getComponent<Image>()) image->sprite = heard ? musicOnSprite : musicOffSprite;
}

} // namespace palisade
