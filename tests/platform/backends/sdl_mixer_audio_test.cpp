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
    void SetUp() override {
        ASSERT_TRUE(sdl.error().empty()) << sdl.error();
        ASSERT_TRUE(sdl.audioAvailable());
        registerGameTypes(types);
        content = std::make_unique<ContentLibrary>(types, PALISADE_TEST_CONTENT_DIR);
        audio = std::make_unique<SdlMixerAudio>(*content, true);
    }
    SdlSystem sdl{true};
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, LayersOneShotsOnOneSourceAndKeepsTheListenerVolume) {
    EXPECT_EQ(audio->clipCount(), 0u) << "no clip is rendered before it is played";

    audio->playOneShot("ButtonClickSource", "barricade_explosion", 1.0f, 1.0f, 0.0f);
    audio->playOneShot("ButtonClickSource", "cannon_shot", 0.7f, 0.7f, 0.0f);
    audio->playOneShot("PlayerAttackSource", "musket_shot", 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 3u);
    EXPECT_EQ(audio->playingChannels(), 3) << "a second one-shot on a source layers over the first";
    audio->playOneShot("PlayerAttackSource", "musket_shot", 0.5f, 1.0f, 0.0f);
    EXPECT_EQ(audio->clipCount(), 3u) << "a clip played again is not made again";

    audio->playOneShot("ButtonClickSource", "no_such_clip", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 4u);

    audio->setListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    audio->setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(SdlMixerAudioTest, OneShotsOnASourceLayerUntilTheWholeMixerIsFull) {
    for (int i = 0; i < 12; ++i) audio->playOneShot("GunSource", "barricade_explosion", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->playingChannels(), 12) << "no one-shot on a busy source cuts another";

    for (int i = 0; i < SdlMixerAudio::kChannels; ++i)
        audio->playOneShot(i % 2 ? "UnitAttackSource" : "GunSource", "barricade_explosion", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), static_cast<std::size_t>(SdlMixerAudio::kChannels + 12))
        << "a full mixer still plays the newest";
    EXPECT_EQ(audio->playingChannels(), SdlMixerAudio::kChannels);
}

// A song is made a slice in each poll, beside the frames: asking for it plays nothing yet, no
// single poll makes all of it, and the poll that completes it starts it, once, at the volume
// asked for last, however often it was asked for meanwhile.
TEST_F(SdlMixerAudioTest, ASongIsMadeOverManyPollsAndStartsOnceWhenComplete) {
    audio->playOneShot("MusicSource", "march_parade", 0.2f, 1.0f, 0.0f);
    audio->playOneShot("MusicSource", "march_parade", 0.7f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 0u);
    EXPECT_EQ(audio->songsRendering(), 1u) << "asked twice, made once";
    audio->poll();
    ASSERT_EQ(audio->songsRendering(), 1u) << "one poll made the whole song, holding up its frame";
    audio->playOneShot("MusicSource", "march_parade", 0.5f, 1.0f, 0.0f);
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
    audio->playOneShot("MusicSource", "march_parade", 0.7f, 1.0f, 0.0f);
    EXPECT_EQ(audio->played(), 2u) << "a song that is made plays at once";
}

// Closing the output part-way through a song leaves nothing behind that still works on it.
TEST_F(SdlMixerAudioTest, ClosingTheOutputWhileASongIsBeingMadeIsSafe) {
    audio->playOneShot("MusicSource", "march_quickstep", 0.7f, 1.0f, 0.0f);
    audio->playOneShot("MusicSource", "victory_sting", 0.7f, 1.0f, 0.0f);
    for (int i = 0; i < 3; ++i) audio->poll();
    ASSERT_GT(audio->songsRendering(), 0u);
    audio.reset();
    audio = std::make_unique<SdlMixerAudio>(*content, true);
    audio->playOneShot("MusicSource", "victory_sting", 0.7f, 1.0f, 0.0f);
    for (int polls = 0; polls < 100000 && audio->songsRendering() > 0; ++polls) audio->poll();
    EXPECT_EQ(audio->played(), 1u);
}

} // namespace
} // namespace palisade
