#pragma once

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// A player of sound clips with its own volume. One-shots layer over each other; the source
// is known to the sound output by its object's name.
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
    static void describe(ClassBuilder<AudioSource>& c);
};

} // namespace palisade
