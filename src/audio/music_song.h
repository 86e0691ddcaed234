#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/sound/audio_source.h"

namespace palisade {

template <class T> class ClassBuilder;

// Plays one randomly chosen song, once, when its scene starts; the song stops when the scene
// goes, with the scene's audio source.
class musicSong final : public Component {
public:
    Ref<AudioSource> GameSongsAS;
    std::vector<SoundClip> GameSongClip;

    void GameSongs();

    void start() override { GameSongs(); }
    static void describe(ClassBuilder<musicSong>& c);
};

} // namespace palisade
