#pragma once

namespace palisade {

// Keeps the window loop from running faster than the display. When showing a frame waits for
// the display (vsync), frames arrive on their own beat and the pacer asks for no waiting; when
// it does not (no vsync, or a still frame that was not drawn), the pacer asks for the rest of
// the frame's time to be slept off, so a still screen no longer spins a core.
class FramePacer {
public:
    // `refreshHz` is the display's rate; 0 or less (unknown) means 60.
    explicit FramePacer(int refreshHz);

    // Call once per loop, after the frame is shown, with the time now in seconds; returns how
    // long to wait before starting the next frame (0 when the frame is already due).
    double waitAfterFrame(double now);
    double interval() const { return m_interval; }

private:
    double m_interval;
    double m_next = -1.0;
};

} // namespace palisade
