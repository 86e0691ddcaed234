#pragma once

// The five stand-ins an engine under test runs on: input a test scripts, sound and opened
// links it can read back, a rewarded video that answers as told, and a store in memory.

#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/headless/scripted_rewarded_video.h"
#include "platform/engine.h"
#include "platform/store/memory_store.h"

namespace palisade::test {

// A fixture derives from this, so the backends outlive the engine it holds as a member.
// `Input` is EventInput for a test that presses and drags as a person does.
template <class Input = ScriptedInput> struct HeadlessBackends {
    Input input;
    RecordingAudio audio;
    ScriptedRewardedVideo ads;
    RecordingShell shell;
    MemoryStore store;

    // What an Engine is made with; it reads `from` for its input.
    EngineBackends backends(InputSource& from) { return {audio, from, ads, shell, store}; }
    EngineBackends backends() { return backends(input); }
};

} // namespace palisade::test
