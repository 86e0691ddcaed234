/*
 * Registers the audio component classes under the names content uses for them, including
 * SoundCues, which passes cues on to the sound hub.
 */
#include "audio/audio_components.h"

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/music_song.h"
#include "audio/sound_cues.h"
#include "platform/objects/type_registry.h"

namespace palisade {

void registerAudioComponents(TypeRegistry& types) {
    types.add<AudioManager>("AudioManager");
    types.add<MusicManager>("MusicManager");
    types.add<musicSong>("musicSong");
    types.add<SoundCues>("SoundCues");
}

} // namespace palisade
