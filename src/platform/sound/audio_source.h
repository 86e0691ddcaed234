#pragma once

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// A player of sound clips with its own volume. One-shots layer over each other and last no
// longer than their source: switching it off or destroying it (its scene unloaded) stops what
// it plays, and a song still being made for it never starts. The sound hub's sources survive
// scene loads, so the cues played through it do too.
class AudioSource final : public Component {
public:
    float volume = 1.0f;
    SoundClip clip;
    // Plays `clip` each time the object is switched on: the sound of an effect or a shot
    // belongs with it.
    bool playOnEnable = false;

    // Plays `clip` once at this source's volume times `volumeScale`, from `pan` (-1 left, 1 right).
    void playOneShot(const SoundClip& clip, float volumeScale = 1.0f, float pan = 0.0f);
    // Plays the source's own clip once.
    void play();

    void onEnable() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }
    static void describe(ClassBuilder<AudioSource>& c);

private:
    void stop();
    bool m_played = false; // something was played since the last stop
};

} // namespace palisade
