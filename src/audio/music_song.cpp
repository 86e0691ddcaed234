/*
 * Draws a random index into the clip list and plays that clip as a one-shot at volume 0.7.
 */
#include "audio/music_song.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/random.h"

namespace palisade {

void musicSong::describe(ClassBuilder<musicSong>& c) {
    c.field("GameSongsAS", &musicSong::GameSongsAS).field("GameSongClip", &musicSong::GameSongClip);
    c.op("GameSongs", &musicSong::GameSongs);
}

void musicSong::GameSongs() {
    // With no clips there is no index to draw, so nothing plays.
    if (GameSongClip.empty()) return;
    const int index = world().soundRandom().range(0, static_cast<int>(GameSongClip.size()));
    if (AudioSource* source = GameSongsAS.get())
        source->playOneShot(GameSongClip[static_cast<std::size_t>(index)], 0.7f);
}

} // namespace palisade
