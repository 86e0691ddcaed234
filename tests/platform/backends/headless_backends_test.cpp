/*
 * Drives the headless input, audio, video and shell backends by hand, without an engine or a
 * window, and reads back what each one reports. Input is scripted ahead of time: a button or key
 * goes in first and shows only after the next beginFrame, so the tests alternate between scripting
 * and stepping. The other three are recorders, so their tests make the calls a game would make and
 * then inspect the lists and flags those calls left behind.
 */
#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/headless/scripted_rewarded_video.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace palisade {
namespace {

using ::testing::ElementsAre;

// One frame of a virtual button as "down/held/up" flags, e.g. "D H -".
std::string button(const ScriptedInput& input, const std::string& name) {
    std::string s;
    // Each flag has a fixed place, with a dash when it is off, so a fresh press reads "DH-" and a
    // release "--U".
    s += input.virtualButtonDown(name) ? "D" : "-";
    s += input.virtualButtonHeld(name) ? "H" : "-";
    s += input.virtualButtonUp(name) ? "U" : "-";
    return s;
}

TEST(ScriptedInputTest, ButtonEdgesLastOneFrame) {
    ScriptedInput input;
    std::vector<std::string> shoot, ammo;
    auto frame = [&] {
        // The frame begins before it is read, so entry n of both lists describes the same frame.
        input.beginFrame();
        shoot.push_back(button(input, "Shoot"));
        ammo.push_back(button(input, "Ammo"));
    };
    // A press lasts until it is released, while a tap ends by itself: Ammo reaches "--U" in the
    // second frame with no release call.
    input.pressButton("Shoot");
    input.tapButton("Ammo");
    frame();
    frame();
    input.releaseButton("Shoot");
    frame();
    frame();
    EXPECT_THAT(shoot, ElementsAre("DH-", "-H-", "--U", "---"));
    EXPECT_THAT(ammo, ElementsAre("DH-", "--U", "---", "---"));
}

TEST(ScriptedInputTest, KeysAreDownForOneFrameAndThePointerIsAsSet) {
    ScriptedInput input;
    constexpr int kQ = 'q';
    input.pressKey(kQ);
    EXPECT_FALSE(input.keyDown(kQ)) << "seen from the next frame on";
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(kQ));
    EXPECT_FALSE(input.keyDown('w'));
    // No release is scripted for the key; beginning another frame is enough to end it.
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(kQ));

    // Unlike keys, the pointer needs no beginFrame: position and held state are read straight
    // after being set.
    input.setPointer({640, 360});
    input.setPointerHeld(true);
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_FALSE(input.pointerHeld(1));
    EXPECT_EQ(input.pointerPosition(), (Vec2{640, 360}));
}

TEST(HeadlessBackendsTest, AudioVideoAndShellRememberWhatTheGameAskedFor) {
    RecordingAudio audio;
    audio.playOneShot({1, "ReloadSource"}, "reload", 0.8f, 0.5f, 0.0f);
    audio.playOneShot({1, "ReloadSource"}, "clip_drop", 0.8f, 1.0f, 0.0f);
    audio.setListenerVolume(0.0f);
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].source, "ReloadSource");
    EXPECT_EQ(audio.plays()[0].clip, "reload");
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(audio.plays()[0].volumeScale, 0.5f);
    EXPECT_EQ(audio.plays()[1].clip, "clip_drop");
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    // A stop marks what that source played, and nothing another source of the same name did.
    audio.playOneShot({9, "ReloadSource"}, "reload", 0.8f, 1.0f, 0.0f);
    audio.stopSource(1);
    EXPECT_TRUE(audio.plays()[0].stopped && audio.plays()[1].stopped);
    EXPECT_FALSE(audio.plays()[2].stopped);
    // One call marked two plays, yet it counts as one stop.
    EXPECT_EQ(audio.stops(), 1u);
    audio.clear();
    EXPECT_TRUE(audio.plays().empty());

    // A day-long headless run must not keep every shot's sound: the record stays bounded and
    // keeps the latest.
    for (std::size_t i = 0; i < 3 * RecordingAudio::kKept; ++i)
        audio.playOneShot({2, "Gun"}, std::to_string(i), 1.0f, 1.0f, 0.0f);
    EXPECT_LE(audio.plays().size(), RecordingAudio::kKept);
    EXPECT_EQ(audio.plays().back().clip, std::to_string(3 * RecordingAudio::kKept - 1));
    // The three plays cleared earlier are not counted as forgotten, or this sum would be too
    // large.
    EXPECT_EQ(audio.forgotten() + audio.plays().size(), 3 * RecordingAudio::kKept);
    audio.clear();

    ScriptedRewardedVideo ads;
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    ads.setReady(false);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo");
    // Both readiness questions are recorded, whatever the answer was, and show adds none. It is
    // recorded separately, even while the video is not ready.
    EXPECT_THAT(ads.asked(), ElementsAre("rewardedVideo", "rewardedVideo"));
    EXPECT_THAT(ads.shown(), ElementsAre("rewardedVideo"));

    RecordingShell shell;
    EXPECT_FALSE(shell.quitRequested());
    shell.openUrl("https://example.org/a?b=c d");
    shell.setCursorVisible(false);
    shell.quit();
    EXPECT_THAT(shell.opened(), ElementsAre("https://example.org/a?b=c d"));
    EXPECT_FALSE(shell.cursorVisible());
    EXPECT_TRUE(shell.quitRequested());
}

} // namespace
} // namespace palisade
