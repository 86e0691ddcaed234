#include "audio/music_song.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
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

// A song lives and dies with its scene, so leaving the title for a battle leaves one march
// playing, not two; the hub's cues, kept across scenes, play on. Back at the menu, whose own
// second hub removes itself, the same holds.
TEST(MusicSong, LeavingASceneStopsItsSongButNotTheHubsCues) {
    MemoryStore store;
    test::MenuGame menu(store);
    const auto songsPlaying = [&menu] {
        std::vector<std::string> clips;
        for (const auto& p : menu.playsOn("Music"))
            if (!p.stopped) clips.push_back(p.clip);
        return clips;
    };
    const auto cuesStopped = [&menu] {
        std::size_t stopped = 0;
        for (const auto& p : menu.audio().plays()) stopped += p.source != "Music" && p.stopped;
        return stopped;
    };
    ASSERT_EQ(songsPlaying().size(), 1u);

    for (int scene : {1, 0, 2}) {
        SCOPED_TRACE(scene);
        AudioManager::instance->ClickButtonSound();
        const std::size_t songs = menu.playsOn("Music").size();
        menu.game().engine().loadSceneNow(scene);
        menu.game().runFrames(2);
        ASSERT_EQ(menu.playsOn("Music").size(), songs + 1) << "the new scene's own song";
        EXPECT_EQ(songsPlaying().size(), 1u) << "the last scene's song plays on over the new one's";
        EXPECT_FALSE(menu.playsOn("Music").back().stopped);
    }
    EXPECT_GE(menu.audio().plays().size(), 7u);
    EXPECT_EQ(cuesStopped(), 0u) << "a cue of the hub was cut by a scene load";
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
