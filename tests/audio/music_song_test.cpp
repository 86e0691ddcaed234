#include "audio/music_song.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu_game.h"
#include "platform/store/memory_store.h"

namespace palisade {
namespace {

// One song per scene start, not looped and not followed by another.
TEST(MusicSong, PlaysOneSongAtSceneStart) {
    MemoryStore store;
    test::MenuGame menu(store, 0);
    const musicSong& songs = *menu.world().find("Music")->getComponent<musicSong>();
    const AudioSource& source = *songs.GameSongsAS.get();
    std::set<std::string> list;
    for (const SoundClip& c : songs.GameSongClip) list.insert(c.name);

    const std::string sourceName = source.gameObject().name();
    menu.game().runFrames(600);
    const auto plays = menu.playsOn(sourceName);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(list.count(plays[0].clip), 1u) << plays[0].clip;
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 0.7f);
    EXPECT_FLOAT_EQ(plays[0].volume, source.volume * 0.7f);

    menu.game().engine().loadSceneNow(1);
    menu.game().runFrames(1);
    EXPECT_EQ(menu.playsOn(sourceName).size(), 2u) << "the battle's own song";
}

TEST(MusicSong, ChoosesAmongAllItsSongs) {
    std::set<std::string> listed, played;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        MemoryStore store;
        test::MenuGame menu(store, 0, seed);
        const musicSong& songs = *menu.world().find("Music")->getComponent<musicSong>();
        for (const SoundClip& c : songs.GameSongClip) listed.insert(c.name);
        menu.game().runFrames(1);
        for (const auto& p : menu.playsOn(songs.GameSongsAS->gameObject().name())) played.insert(p.clip);
    }
    EXPECT_EQ(played, listed);
}

} // namespace
} // namespace palisade
