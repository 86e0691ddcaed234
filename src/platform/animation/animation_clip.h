#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace palisade {

// One picture of a clip, shown for `duration` seconds of clip time.
struct AnimationFrame {
    std::string sprite; // sprite name; the animation layer never looks inside it
    float duration = 0.0f; // seconds, always above 0
};

enum class EventArgumentType : std::uint8_t { None, Int, Float, String };

// A named call at a moment of a clip. The clip owns it, and its address stays the same for the
// life of the controller, so a listener may cache whatever it binds the name to by address.
struct AnimationEvent {
    float time = 0.0f; // seconds from the start of the clip, within [0, clip length]
    std::string function; // operation name, bound by the listener
    EventArgumentType argumentType = EventArgumentType::None;
    std::int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    std::string pointer; // JSON pointer of the event in its content file, for error messages
    // Unique among the controller's events, below AnimatorController::eventCount(): a listener
    // binds the function to what it calls once and finds it again by this number.
    std::size_t id = 0;
};

// Sprite frames plus timed events. A looping clip starts over at its end; a clip that does not
// loop holds its last frame and fires each event once.
class AnimationClip {
public:
    // Frame durations written in decimals rarely sum exactly, so an event placed at the end by
    // hand may land a hair past it; that much is accepted.
    static constexpr double kEventTimeSlack = 1e-4;

    // Takes at least one frame, every duration above 0, every event time within the clip (plus
    // the slack); throws std::invalid_argument otherwise. Orders the events by time, ties kept
    // in the given order.
    AnimationClip(std::string name, bool loop, std::vector<AnimationFrame> frames, std::vector<AnimationEvent> events);

    const std::string& name() const { return m_name; }
    bool loops() const { return m_loop; }
    const std::vector<AnimationFrame>& frames() const { return m_frames; }
    // Events in time order.
    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Sum of the frame durations, in seconds.
    double length() const { return m_length; }

    // Index of the frame shown `time` seconds after the clip started playing.
    std::size_t frameAt(double time) const;
    // frameAt(time), found quickly when `shown` (the frame of an earlier time) still holds.
    std::size_t frameAt(double time, std::size_t shown) const;
    // The first time after `time` at which playing on shows another frame than `frame` (the
    // one at `time`) or meets an event; for a clip that plays once, `nextEvent` is the first
    // event not yet met. Infinite when nothing is left to happen.
    double nextChange(double time, std::size_t frame, std::size_t nextEvent) const;

    // Calls visit(event) for every event met while playing from `from` to `to` seconds after the
    // start, in time order: times in (from, to], or [from, to] when `includeFrom` (the first
    // update after entering a state, so time-0 events fire). A looping clip repeats its events
    // on every pass it makes through them.
    template <class Visit> void forEachEventCrossed(double from, double to, bool includeFrom, Visit&& visit) const;

private:
    template <class Visit> void visitPass(double base, double from, double to, bool includeFrom, Visit& visit) const;

    std::string m_name;
    bool m_loop = false;
    std::vector<AnimationFrame> m_frames;
    std::vector<AnimationEvent> m_events;
    std::vector<double> m_frameEnds; // clip time at which each frame gives way to the next
    double m_length = 0.0;
};

template <class Visit>
void AnimationClip::forEachEventCrossed(double from, double to, bool includeFrom, Visit&& visit) const {
    if (m_events.empty() || to < from) return;
    if (!m_loop) {
        visitPass(0.0, from, to, includeFrom, visit);
        return;
    }
    // An event at time e of a looping clip happens at e + k * length for every pass k.
    const double firstPass = std::floor(from / m_length);
    const double lastPass = std::floor(to / m_length);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0)
        visitPass(pass * m_length, from, to, includeFrom, visit);
}

template <class Visit>
void AnimationClip::visitPass(double base, double from, double to, bool includeFrom, Visit& visit) const {
    for (const AnimationEvent& event : m_events) {
        const double at = base + event.time;
        if (at > to) return;
        if (at > from || (includeFrom && at == from)) visit(event);
    }
}

} // namespace palisade
