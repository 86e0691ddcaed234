#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/game_types.h"
#include "platform/backends/sdl/sdl_mixer_audio.h"
#include "platform/backends/sdl/sdl_system.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"

namespace palisade {
namespace {

// Runs under SDL's dummy audio driver, so it needs no sound card.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and the test body is not run, so no test uses a null
    // audio pointer.
    void SetUp() override {
        ASSERT_TRUE(sdl.error().empty()) << sdl.error();
        ASSERT_TRUE(sdl.audioAvailable());
        registerGameTypes(types);
        content = std::make_unique<ContentLibrary>(types, PALISADE_TEST_CONTENT_DIR);
        audio = std::make_unique<SdlMixerAudio>(*content, true);
    }
    // Members are destroyed in reverse order: the audio object goes before the library it was
    // built from, and SDL is shut down last.
    SdlSystem sdl{true};
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, LayersOneShotsOnOneSourceAndKeepsTheListenerVolume) {
    EXPECT_EQ(audio->clipCount(), 0u) << "no clip is rendered before it is played";

    audio->playOneShot({3, "ButtonClickSource"}, "barricade_explosion", 1.0f, 1.0f, 0.0f);
    audio->playOneShot({3, "ButtonClickSource"}, "cannon_shot", 0.7f, 0.7f, 0.0f);
    audio->playOneShot({4, "PlayerAttackSource"}, "musket_shot", 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 3u);
    EXPECT_EQ(audio->playingChannels(), 3) << "a second one-shot on a source layers over the first";
    audio->playOneShot({4, "PlayerAttackSource"}, "musket_shot", 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(audio->clipCount(), 3u) << "a clip played again is not made again";

    audio->playOneShot({3, "ButtonClickSource"}, "no_such_clip", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 4u);

    audio->setListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    audio->setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(SdlMixerAudioTest, OneShotsOnASourceLayerUntilTheWholeMixerIsFull) {
    for (int i = 0; i < 12; ++i) audio->playOneShot({5, "GunSource"}, "barricade_explosion", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->playingChannels(), 12) << "no one-shot on a busy source cuts another";

    for (int i = 0; i < SdlMixerAudio::kChannels; ++i)
        audio->playOneShot(i % 2 ? SoundSource{6, "UnitAttackSource"} : SoundSource{5, "GunSource"},
                           "barricade_explosion", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), static_cast<std::size_t>(SdlMixerAudio::kChannels + 12))
        << "a full mixer still plays the newest";
    EXPECT_EQ(audio->playingChannels(), SdlMixerAudio::kChannels);
}

// A song is made a slice in each poll, beside the frames: asking for it plays nothing yet, no
// single poll makes all of it, and the poll that completes it starts it, once, at the volume
// asked for last, however often it was asked for meanwhile.
TEST_F(SdlMixerAudioTest, ASongIsMadeOverManyPollsAndStartsOnceWhenComplete) {
    audio->playOneShot({7, "MusicSource"}, "march_parade", 0.2f, 1.0f, 0.0f);
    audio->playOneShot({7, "MusicSource"}, "march_parade", 0.7f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 0u);
    EXPECT_EQ(audio->songsRendering(), 1u) << "asked twice, made once";
    audio->poll();
    ASSERT_EQ(audio->songsRendering(), 1u) << "one poll made the whole song, holding up its frame";
    audio->playOneShot({7, "MusicSource"}, "march_parade", 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(audio->songsRendering(), 1u) << "asked for again while it is being made, it is not begun anew";
    int polls = 1;
    for (; polls < 100000 && audio->songsRendering() > 0; ++polls) {
        audio->poll();
        EXPECT_EQ(audio->played(), audio->songsRendering() > 0 ? 0u : 1u);
    }
    ASSERT_EQ(audio->songsRendering(), 0u) << "the song was not complete after " << polls << " polls";
    EXPECT_EQ(audio->played(), 1u);
    EXPECT_EQ(audio->playingChannels(), 1);
    EXPECT_EQ(audio->clipCount(), 1u);
    audio->playOneShot({7, "MusicSource"}, "march_parade", 0.7f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 2u) << "a song that is made plays at once";
}

// A source that goes (its scene unloaded) takes its sounds with it, and only its own: another
// source of the same name, or one that never played, loses nothing.
TEST_F(SdlMixerAudioTest, AStoppedSourceSilencesOnlyItsOwnSounds) {
    audio->playOneShot({10, "Music"}, "barricade_explosion", 1.0f, 1.0f, 0.0f);
    audio->playOneShot({10, "Music"}, "cannon_shot", 1.0f, 1.0f, 0.0f);
    audio->playOneShot({11, "Music"}, "cannon_shot", 1.0f, 1.0f, 0.0f);
    audio->playOneShot({12, "ButtonClickSource"}, "musket_shot", 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(audio->playingChannels(), 4);
    audio->stopSource(10);
    EXPECT_EQ(audio->playingChannels(), 2);
    audio->stopSource(99);
    audio->stopSource(10);
    EXPECT_EQ(audio->playingChannels(), 2);
    audio->playOneShot({10, "Music"}, "cannon_shot", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->playingChannels(), 3) << "a stopped source plays again when asked";
}

// The player left the title while its song was still being made: the song never starts, but
// what was made is kept, and a wanted song is made first.
TEST_F(SdlMixerAudioTest, ASongWhoseSourceStoppedBeforeItWasMadeNeverStarts) {
    audio->playOneShot({20, "Music"}, "march_parade", 0.7f, 1.0f, 0.0f);
    for (int i = 0; i < 3; ++i) audio->poll();
    ASSERT_EQ(audio->songsRendering(), 1u);
    audio->stopSource(20);
    audio->playOneShot({21, "Music"}, "march_quickstep", 0.7f, 1.0f, 0.0f);
    int polls = 0;
    for (; polls < 100000 && audio->played() == 0; ++polls) {
        ASSERT_EQ(audio->songsRendering(), 2u) << "the song nobody waits for was made before the wanted one";
        audio->poll();
    }
    ASSERT_EQ(audio->played(), 1u) << "the wanted song was not complete after " << polls << " polls";
    for (polls = 0; polls < 100000 && audio->songsRendering() > 0; ++polls) audio->poll();
    ASSERT_EQ(audio->songsRendering(), 0u);
    EXPECT_EQ(audio->played(), 1u) << "the song of the source that went started after all";
    EXPECT_EQ(audio->playingChannels(), 1);
    EXPECT_EQ(audio->clipCount(), 2u);
    audio->playOneShot({22, "Music"}, "march_parade", 0.7f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 2u) << "the kept song plays at once when its scene comes back";

    // Asked for again before it is complete, by the next scene's source, it starts after all.
    audio->playOneShot({23, "Music"}, "victory_sting", 0.7f, 1.0f, 0.0f);
    audio->poll();
    ASSERT_EQ(audio->songsRendering(), 1u);
    audio->stopSource(23);
    audio->playOneShot({24, "Music"}, "victory_sting", 0.7f, 1.0f, 0.0f);
    for (polls = 0; polls < 100000 && audio->songsRendering() > 0; ++polls) audio->poll();
    EXPECT_EQ(audio->played(), 3u);
    audio->stopSource(24);
    EXPECT_EQ(audio->playingChannels(), 2) << "the song stops with the source that asked for it last";
}

// Closing the output part-way through a song leaves nothing behind that still works on it.
TEST_F(SdlMixerAudioTest, ClosingTheOutputWhileASongIsBeingMadeIsSafe) {
    audio->playOneShot({7, "MusicSource"}, "march_quickstep", 0.7f, 1.0f, 0.0f);
    audio->playOneShot({7, "MusicSource"}, "victory_sting", 0.7f, 1.0f, 0.0f);
    for (int i = 0; i < 3; ++i) audio->poll();
    ASSERT_GT(audio->songsRendering(), 0u);
    audio.reset();
    audio = std::make_unique<SdlMixerAudio>(*content, true);
    audio->playOneShot({7, "MusicSource"}, "victory_sting", 0.7f, 1.0f, 0.0f);
    for (int polls = 0; polls < 100000 && audio->songsRendering() > 0; ++polls) audio->poll();
    EXPECT_EQ(audio->played(), 1u);
}

} // namespace
} // namespace palisade
