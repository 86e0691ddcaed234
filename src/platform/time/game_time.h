#pragma once

#include <cstdint>

namespace palisade {

// Scaled game time. The simulation always advances in fixed steps; the time scale
// stretches each step's delta, so a scale of 0 stops every wait, timer and walk.
class GameTime {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Seconds of scaled time since the run began, as of the current frame.
    double now() const { return m_now; }
    // Scaled length of the current frame.
    float deltaTime() const { return m_delta; }
    float timeScale() const { return m_scale; }
    // True for a frame in which game time does not advance (it began at scale 0): the engine
    // then runs only what presents the game, and the battle stands exactly as it was.
    bool frozen() const { return m_delta == 0.0f; }
    // Takes effect from the next frame on.
    void setTimeScale(float scale) { m_scale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t frameCount() const { return m_frames; }
    // How many fixed steps a window runs per step of real time: 2 plays a battle at double
    // speed with the same steps, so it plays out exactly as it would at 1. Headless runs
    // step as asked and ignore it.
    int playRate() const { return m_rate; }
    void setPlayRate(int rate) { m_rate = rate < 1 ? 1 : rate; }

    // Called by the engine at the start of every frame; a scale set during a frame takes
    // effect here, at the start of the next.
    void beginFrame() {
        m_delta = kFixedStep * m_scale;
        // Counted in steps and divided, not summed in seconds: a float step of 1/60 is a
        // little long, so summed seconds run ahead of the frames (18 of them already pass
        // 0.3 s as a float holds it).
        m_steps += static_cast<double>(m_scale);
        m_now = m_steps / kStepsPerSecond;
        ++m_frames;
    }

private:
    static constexpr double kStepsPerSecond = 60.0;

    double m_steps = 0.0;
    double m_now = 0.0;
    float m_delta = 0.0f;
    float m_scale = 1.0f;
    int m_rate = 1;
    std::uint64_t m_frames = 0;
};

} // namespace palisade
