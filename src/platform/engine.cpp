#include "platform/engine.h"

#include "platform/animation/animation_system.h"
#include "platform/content/content_library.h"
#include "platform/input/input_source.h"

namespace palisade {

Engine::Engine(const ContentLibrary& content, EngineBackends backends, std::uint64_t seed)
    : m_content(content), m_backends(backends), m_random(seed), m_physics(content.layers()),
      m_animation(std::make_unique<AnimationSystem>()), m_scenes(content.buildList()) {
    Services s;
    s.time = &m_time;
    s.random = &m_random;
    s.sequences = &m_sequences;
    s.timers = &m_timers;
    s.physics = &m_physics;
    s.animation = m_animation.get();
    s.audio = &backends.audio;
    s.input = &backends.input;
    s.ads = &backends.ads;
    s.shell = &backends.shell;
    s.store = &backends.store;
    s.scenes = &m_scenes;
    s.types = &content.types();
    s.report = &m_report;
    s.links = &content.links();
    m_world = std::make_unique<World>(s);
}

Engine::~Engine() { m_world.reset(); }

bool Engine::loadSceneNow(int buildIndex) {
    const SceneManager::Entry* entry = m_scenes.entry(buildIndex);
    if (!entry) return false;
    m_world->unloadScene();
    m_scenes.setActive(buildIndex);
    m_world->instantiateAll(*entry->tree);
    m_scenes.notifyLoaded();
    return true;
}

// The frame, in the one order the whole game relies on. Between phases the object list is
// settled: components created during a phase join the walks at the next start-up phase,
// and destruction waits for the end of the frame.
void Engine::runFrame() {
    m_time.beginFrame();
    m_backends.input.beginFrame(); // 1. input: this frame's edges
    m_timers.fireDue(); // 2. delayed and repeating calls
    m_physics.step(m_time.deltaTime()); // 3. physics step...
    m_physics.deliverContacts(); //    ...then the contacts it queued
    m_world->runStartups(); // 4. start-ups due
    m_world->runUpdates(); // 5. every-frame hooks
    m_sequences.resumeDue(); // 6. timed sequences whose wait is over
    m_animation->update(m_time.deltaTime()); // 7. animation: state entries, clip events
    m_world->runLateUpdates(); // 8. after-frame hooks
    m_world->destroyPending(); // 9. deferred destruction
    if (m_scenes.hasPendingLoad()) loadSceneNow(m_scenes.takePendingLoad()); // 10. scene change
    // 11. drawing is the front end's, after runFrame returns.
}

} // namespace palisade
