#include "app/frame_pacer.h"

namespace palisade {

// A little faster than the display's nominal rate: were the cap slower than the true rate, a
// frame that vsync already paces would now and then be held past its moment and skip one.
FramePacer::FramePacer(int refreshHz) : m_interval(1.0 / ((refreshHz > 0 ? refreshHz : 60) + 0.5)) {}

double FramePacer::waitAfterFrame(double now) {
    if (m_next < 0.0 || now - m_next > m_interval) {
        // The first frame, or one that ran late: start the beat again from here rather than
        // rushing the frames after it to catch up.
        m_next = now + m_interval;
        return 0.0;
    }
    const double wait = m_next - now;
    m_next += m_interval;
    return wait > 0.0 ? wait : 0.0;
}

} // namespace palisade
