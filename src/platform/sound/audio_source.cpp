/*
 * Plays and stops reach the world's AudioOutput under the same id, the object's packed handle,
 * which is how stop() finds what playOneShot() started.
 */
#include "platform/sound/audio_source.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/sound/audio_output.h"

namespace palisade {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("volume", &AudioSource::volume, 0.0f, 1.0f);
    c.field("clip", &AudioSource::clip);
    c.field("playOnEnable", &AudioSource::playOnEnable);
    c.op("Play", &AudioSource::play);
}

void AudioSource::playOneShot(const SoundClip& sound, float volumeScale, float pan) {
    if (sound.empty()) return;
    world().audio().playOneShot(SoundSource{gameObject().handle().packed(), gameObject().name()}, sound.name,
                                volume * volumeScale, volumeScale, pan);
    m_played = true;
}

void AudioSource::stop() {
    // onDisable() and onDestroy() both come here; clearing the flag makes a second call do
    // nothing, and a source that never played sends no stop.
    if (!m_played) return;
    m_played = false;
    world().audio().stopSource(gameObject().handle().packed());
}

void AudioSource::play() { playOneShot(clip, 1.0f); }

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

} // namespace palisade
