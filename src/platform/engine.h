#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/scene_manager.h"
#include "platform/objects/services.h"
#include "platform/objects/world.h"
#include "platform/physics/physics_system.h"
#include "platform/services/run_report.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "platform/time/sequence_runner.h"
#include "platform/time/timer_queue.h"

namespace palisade {

class AnimationSystem;
class AudioOutput;
class ContentLibrary;
class InputSource;
class KeyValueStore;
class RewardedVideo;
class SystemShell;

// The platform pieces an engine runs on; the caller owns them and keeps them alive.
struct EngineBackends {
    AudioOutput& audio;
    InputSource& input;
    RewardedVideo& ads;
    SystemShell& shell;
    KeyValueStore& store;
};

// Runs the game: owns the world and every engine facility, and steps them frame by frame
// in one fixed order (see runFrame).
class Engine {
public:
    Engine(const ContentLibrary& content, EngineBackends backends, std::uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Replaces the running scene right now (between frames), then tells the listeners.
    // Returns false, changing nothing, for an index outside the build list.
    bool loadSceneNow(int buildIndex);
    // One fixed step of the simulation.
    void runFrame();

    World& world() { return *m_world; }
    GameTime& time() { return m_time; }
    SceneManager& scenes() { return m_scenes; }
    PhysicsSystem& physics() { return m_physics; }
    RunReport& report() { return m_report; }
    Random& random() { return m_random; }
    const ContentLibrary& content() const { return m_content; }

private:
    const ContentLibrary& m_content;
    EngineBackends m_backends;
    GameTime m_time;
    Random m_random;
    Random m_soundRandom;
    SequenceRunner m_sequences{m_time};
    TimerQueue m_timers{m_time};
    PhysicsSystem m_physics;
    std::unique_ptr<AnimationSystem> m_animation;
    SceneManager m_scenes;
    RunReport m_report;
    std::unique_ptr<World> m_world; // last: its objects use everything above
};

} // namespace palisade
