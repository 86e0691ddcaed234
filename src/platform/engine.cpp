#include "platform/engine.h"

#include "platform/animation/animation_system.h"
#include "platform/content/content_library.h"
#include "platform/input/input_source.h"
#include "platform/services/crowd_heap.h"

namespace palisade {

Engine::Engine(const ContentLibrary& content, EngineBackends backends, std::uint64_t seed)
    : m_content(content), m_backends(backends), m_random(seed), m_soundRandom(~seed), m_physics(content.layers()),
      m_animation(std::make_unique<AnimationSystem>()), m_scenes(content.buildList()) {
    // A crowd's memory is handed back over the frames after it goes (World's graveyard); the
    // allocator must not gather that work up into one of them.
    prepareHeapForCrowds();
    Services s;
    s.time = &m_time;
    s.random = &m_random;
    s.soundRandom = &m_soundRandom;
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
    if (!m_scenes.entry(buildIndex)) return false;
    // Built, and checked, before the running scene goes: a scene that does not hold throws here.
    const ObjectTemplate& tree = *m_content.scene(buildIndex);
    m_world->unloadScene();
    m_scenes.setActive(buildIndex);
    m_world->instantiateAll(tree);
    m_scenes.notifyLoaded();
    return true;
}

// The frame, in the one order the whole game relies on. Between phases the object list is
// settled: components created during a phase join the walks at the next start-up phase,
// and destruction waits for the end of the frame.
//
// A frame that begins with the time scale at 0 (a pause, a tutorial hint, a battle's end
// panel, the video card over it) is frozen: the battle must stand exactly as it is, so that
// when time runs again it plays on as if those frames had never been. A frozen frame runs
//   - input, with the clicks of every button (pause, resume, skip, the end panels' choices),
//   - the start-ups and frame hooks of the classes that present the game rather than play
//     it (ClassBuilder::runsWhileFrozen: HUD counters and captions, the pause key, panels,
//     menus),
//   - deferred destruction and a scene change a button asked for,
//   - and the drawing, which shows the frozen battle as it stands;
// and holds everything that plays the battle: timers, the physics step and its contacts,
// every other start-up (it waits, in order, for the first running frame), every other frame
// hook, timed sequences and animation (whose state entries and clip events strike blows).
// So no strike, shot, spawn, AP grant, health change, movement or save can happen while
// time stands still, whatever a component's own hooks would do. Nothing in the game waits
// on unscaled time: the video card counts real seconds in the window's front end, outside
// the frame. A scale set during a frame takes effect at the start of the next one.
void Engine::runFrame() {
    m_time.beginFrame();
    const bool frozen = m_time.frozen();
    m_backends.input.beginFrame(); // 1. input: this frame's edges and button clicks
    if (!frozen) {
        m_timers.fireDue(); // 2. delayed and repeating calls
        m_physics.step(m_time.deltaTime()); // 3. physics step...
        m_physics.deliverContacts(); //    ...then the contacts it queued
    }
    m_world->runStartups(frozen); // 4. start-ups due
    m_world->runUpdates(frozen); // 5. every-frame hooks
    if (!frozen) {
        m_sequences.resumeDue(); // 6. timed sequences whose wait is over
        m_animation->update(m_time.deltaTime()); // 7. animation: state entries, clip events
    }
    m_world->runLateUpdates(frozen); // 8. after-frame hooks
    m_world->destroyPending(); // 9. deferred destruction
    if (m_scenes.hasPendingLoad()) loadSceneNow(m_scenes.takePendingLoad()); // 10. scene change
    // 11. drawing is the front end's, after runFrame returns.
}

} // namespace palisade
