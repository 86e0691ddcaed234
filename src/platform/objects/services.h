#pragma once

namespace palisade {

class AnimationSystem;
class AudioOutput;
class GameTime;
class InputSource;
class KeyValueStore;
class LinkSettings;
class PhysicsSystem;
class Random;
class RewardedVideo;
class RunReport;
class SceneManager;
class SequenceRunner;
class SystemShell;
class TimerQueue;
class TypeRegistry;

// The engine facilities a world's components may use. The engine owns them all and fills
// this in before any object exists; components reach them through their world, never
// through globals.
struct Services {
    GameTime* time = nullptr;
    Random* random = nullptr;
    Random* soundRandom = nullptr;
    SequenceRunner* sequences = nullptr;
    TimerQueue* timers = nullptr;
    PhysicsSystem* physics = nullptr;
    AnimationSystem* animation = nullptr;
    AudioOutput* audio = nullptr;
    InputSource* input = nullptr;
    RewardedVideo* ads = nullptr;
    SystemShell* shell = nullptr;
    KeyValueStore* store = nullptr;
    SceneManager* scenes = nullptr;
    const TypeRegistry* types = nullptr;
    RunReport* report = nullptr;
    const LinkSettings* links = nullptr;
};

} // namespace palisade
