#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/headless/scripted_rewarded_video.h"
#include "platform/engine.h"

namespace palisade {

class ContentLibrary;
class KeyValueStore;

// The game with no window and no sound device: scripted input, recorded sound, a video
// service under the caller's control. Tests, benchmarks, the bot and --headless runs use it.
class HeadlessGame {
public:
    HeadlessGame(const ContentLibrary& content, KeyValueStore& store, std::uint64_t seed);

    // Starts the run the way the game does: the main menu first (it creates the progress
    // store and the sound hub), then, if another scene was asked for, that one, with `weapon`
    // (when given) in hand instead of the stored choice.
    void boot(int scene, std::optional<int> weapon = {});
    void runFrames(std::uint64_t frames);
    // Runs whole fixed steps until `seconds` of simulated (unscaled) time have passed.
    void runSeconds(double seconds);

    Engine& engine() { return *m_engine; }
    World& world() { return m_engine->world(); }
    ScriptedInput& input() { return m_input; }
    RecordingAudio& audio() { return m_audio; }
    ScriptedRewardedVideo& ads() { return m_ads; }
    RecordingShell& shell() { return m_shell; }
    std::uint64_t framesRun() const { return m_frames; }

private:
    RecordingAudio m_audio;
    ScriptedInput m_input;
    ScriptedRewardedVideo m_ads;
    RecordingShell m_shell;
    std::unique_ptr<Engine> m_engine;
    std::uint64_t m_frames = 0;
};

} // namespace palisade
