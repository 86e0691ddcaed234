/*
 * Checks a clip's frames and events once, then answers which frame shows at a time and when
 * something next changes. The constructor turns durations into running end times and sorts the
 * events. The lookups rely on both orders and change nothing themselves.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace palisade {

AnimationClip::AnimationClip(std::string name, bool loop, std::vector<AnimationFrame> frames,
                             std::vector<AnimationEvent> events)
    : m_name(std::move(name)), m_loop(loop), m_frames(std::move(frames)), m_events(std::move(events)) {
    if (m_frames.empty()) throw std::invalid_argument("clip \"" + m_name + "\" has no frames");
    m_frameEnds.reserve(m_frames.size());
    for (const AnimationFrame& frame : m_frames) {
        // Written as a negation so that NaN is refused as well.
        if (!(frame.duration > 0.0f))
            throw std::invalid_argument("clip \"" + m_name + "\" has a frame that does not last");
        m_length += frame.duration;
        m_frameEnds.push_back(m_length);
    }
    for (const AnimationEvent& event : m_events) {
        if (!(event.time >= 0.0f && event.time <= m_length + kEventTimeSlack))
            throw std::invalid_argument("clip \"" + m_name + "\" has an event outside the clip");
    }
    // nextChange stops at the first later event and visitPass at the first one past its end, so
    // both need time order.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::size_t AnimationClip::frameAt(double time) const {
    double local = time;
    if (m_loop) local = std::fmod(time, m_length);
    if (local >= m_length) return m_frames.size() - 1;
    // The first end strictly after the time wins: with ends 0.5 and 0.75, time 0.5 gives frame 1.
    const auto end = std::upper_bound(m_frameEnds.begin(), m_frameEnds.end(), local);
    return std::min(static_cast<std::size_t>(end - m_frameEnds.begin()), m_frames.size() - 1);
}

// The hint is checked against both ends of its frame, so a stale one falls through to the full
// search.
std::size_t AnimationClip::frameAt(double time, std::size_t shown) const {
    // A clip that plays once only goes forward; the frame shown holds while its end is ahead.
    if (!m_loop && shown < m_frames.size() && time < m_frameEnds[shown] &&
        (shown == 0 || time >= m_frameEnds[shown - 1]))
        return shown;
    return frameAt(time);
}

double AnimationClip::nextChange(double time, std::size_t frame, std::size_t nextEvent) const {
    constexpr double never = std::numeric_limits<double>::infinity();
    if (!m_loop) {
        // The last frame is held for good, so its end is no change.
        const double frameEnd = frame + 1 < m_frames.size() ? m_frameEnds[frame] : never;
        const double event = nextEvent < m_events.size() ? static_cast<double>(m_events[nextEvent].time) : never;
        return std::min(frameEnd, event);
    }
    // Worked out as forEachEventCrossed places a pass: base + time within the clip.
    const double base = std::floor(time / m_length) * m_length;
    // With length 0.75, time 1.6 lies in the pass that starts at 1.5, so a frame ending at 0.5
    // gives way at 2.0.
    double next = base + m_frameEnds[std::min(frame, m_frameEnds.size() - 1)];
    for (const AnimationEvent& event : m_events) {
        const double at = base + event.time;
        if (at > time) return std::min(next, at);
    }
    if (!m_events.empty()) next = std::min(next, base + m_length + m_events.front().time);
    return next;
}

} // namespace palisade
