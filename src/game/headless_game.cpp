/*
 * Runs an engine on recording and scripted backends, stepping it frame by frame until the count is
 * reached or the game asks to quit.
 */
#include "game/headless_game.h"

#include <cmath>

#include "game/weapon_for_the_run.h"

namespace palisade {

// The backends are declared before m_engine, so they are built before it and destroyed after it.
HeadlessGame::HeadlessGame(const ContentLibrary& content, KeyValueStore& store, std::uint64_t seed)
    : m_engine(std::make_unique<Engine>(content, EngineBackends{m_audio, m_input, m_ads, m_shell, store}, seed)) {}

void HeadlessGame::boot(int scene, std::optional<int> weapon) {
    m_engine->loadSceneNow(0);
    holdWeaponForTheRun(weapon);
    if (scene != 0) m_engine->loadSceneNow(scene);
}

void HeadlessGame::runFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        m_engine->runFrame();
        // Counted before the quit test, so the quitting frame is included.
        ++m_frames;
        if (m_shell.quitRequested()) return;
    }
}

// Rounds to the nearest step, so a quotient just under a whole number loses none.
void HeadlessGame::runSeconds(double seconds) {
    runFrames(static_cast<std::uint64_t>(std::llround(seconds / GameTime::kFixedStep)));
}

} // namespace palisade
