/*
 * Runs one object's playback of a shared controller: it stores parameter values, chooses
 * transitions and moves clip time while telling a listener about entries and events. An update
 * first settles which state plays, through pickTransition and enter, and then advance moves the
 * clock, looks up the frame and walks the events. Two shortcuts spare that work: m_settled with
 * m_wakeAt skips the transition search, and m_quietUntil skips the frame and event work. Code that
 * changes a parameter, the state or the clip has to drop the shortcut that depended on it, or the
 * machine would keep acting on a stale answer.
 */
#include "platform/animation/animator_state_machine.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace palisade {

AnimatorStateMachine::AnimatorStateMachine(const AnimatorController& controller)
    : m_controller(&controller), m_valueCount(controller.parameters().size()) {
    // Up to eight values sit in m_inline; a ninth parameter moves the whole set to m_spilled,
    // because values() picks one store by the count. The vector must have its size before reset()
    // writes the defaults through that pointer.
    if (m_valueCount > kInlineValues) m_spilled.resize(m_valueCount);
    reset();
}

// Calls no listener: clearing m_started makes the next update enter the default state again and
// report it then. m_wakeAt can keep its old number because it is read only while m_settled is
// true. The count of worked-out steps carries on.
void AnimatorStateMachine::reset() {
    const std::vector<AnimatorParameter>& parameters = m_controller->parameters();
    Value* values = this->values();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        values[i] = Value{parameters[i].defaultInt, parameters[i].defaultFloat};
    m_state = m_controller->defaultState();
    playing(m_state);
    m_time = 0.0;
    m_frame = 0;
    m_nextEvent = 0;
    m_started = false;
    m_justEntered = false;
    m_settled = false;
}

AnimatorStateMachine::Value& AnimatorStateMachine::checked(std::size_t parameter, ParameterType type) {
    // The check comes first, so a set that throws leaves both the values and m_settled as they
    // were.
    requireType(parameter, type);
    m_settled = false; // only setters reach for a writable value
    return values()[parameter];
}

// The getters are const and land here, so reading a parameter does not force another transition
// search.
const AnimatorStateMachine::Value& AnimatorStateMachine::checked(std::size_t parameter, ParameterType type) const {
    requireType(parameter, type);
    return values()[parameter];
}

// An index past the end arrives here too, so the message uses the number and never looks the
// parameter up.
void AnimatorStateMachine::failType(std::size_t parameter, ParameterType type) const {
    throw std::invalid_argument(m_controller->fileName() + ": parameter " + std::to_string(parameter) + " is not a " +
                                std::string(parameterTypeName(type)));
}

std::size_t AnimatorStateMachine::byName(std::string_view name, ParameterType type) const {
    return m_controller->requireParameter(name, type);
}

void AnimatorStateMachine::setBool(std::size_t parameter, bool value) {
    checked(parameter, ParameterType::Bool).integer = value ? 1 : 0;
}
void AnimatorStateMachine::setInteger(std::size_t parameter, std::int32_t value) {
    checked(parameter, ParameterType::Int).integer = value;
}
void AnimatorStateMachine::setFloat(std::size_t parameter, float value) {
    checked(parameter, ParameterType::Float).real = value;
}
void AnimatorStateMachine::setTrigger(std::size_t parameter) { checked(parameter, ParameterType::Trigger).integer = 1; }
void AnimatorStateMachine::resetTrigger(std::size_t parameter) {
    checked(parameter, ParameterType::Trigger).integer = 0;
}
bool AnimatorStateMachine::getBool(std::size_t parameter) const {
    return checked(parameter, ParameterType::Bool).integer != 0;
}
std::int32_t AnimatorStateMachine::getInteger(std::size_t parameter) const {
    return checked(parameter, ParameterType::Int).integer;
}
float AnimatorStateMachine::getFloat(std::size_t parameter) const {
    return checked(parameter, ParameterType::Float).real;
}

void AnimatorStateMachine::setBool(std::string_view name, bool value) {
    setBool(byName(name, ParameterType::Bool), value);
}
void AnimatorStateMachine::setInteger(std::string_view name, std::int32_t value) {
    setInteger(byName(name, ParameterType::Int), value);
}
void AnimatorStateMachine::setFloat(std::string_view name, float value) {
    setFloat(byName(name, ParameterType::Float), value);
}
void AnimatorStateMachine::setTrigger(std::string_view name) { setTrigger(byName(name, ParameterType::Trigger)); }
void AnimatorStateMachine::resetTrigger(std::string_view name) { resetTrigger(byName(name, ParameterType::Trigger)); }
bool AnimatorStateMachine::getBool(std::string_view name) const { return getBool(byName(name, ParameterType::Bool)); }
std::int32_t AnimatorStateMachine::getInteger(std::string_view name) const {
    return getInteger(byName(name, ParameterType::Int));
}
float AnimatorStateMachine::getFloat(std::string_view name) const {
    return getFloat(byName(name, ParameterType::Float));
}
bool AnimatorStateMachine::isTriggerSet(std::string_view name) const {
    return isTriggerSet(byName(name, ParameterType::Trigger));
}

bool AnimatorStateMachine::holds(const AnimatorCondition& condition) const {
    const Value& value = values()[condition.parameter];
    // The parameter's type decides which half of the value is compared. For a float, a mode other
    // than Greater is taken as Less; both are strict, so a value equal to the operand fails.
    if (m_controller->parameters()[condition.parameter].type == ParameterType::Float) {
        return condition.mode == ConditionMode::Greater ? value.real > condition.floatOperand
                                                        : value.real < condition.floatOperand;
    }
    switch (condition.mode) {
    case ConditionMode::TriggerSet: return value.integer != 0;
    case ConditionMode::BoolEquals: return (value.integer != 0) == condition.boolOperand;
    case ConditionMode::Greater: return value.integer > condition.intOperand;
    case ConditionMode::Less: return value.integer < condition.intOperand;
    case ConditionMode::Equals: return value.integer == condition.intOperand;
    case ConditionMode::NotEquals: return value.integer != condition.intOperand;
    }
    return false;
}

bool AnimatorStateMachine::holds(const AnimatorTransition& transition, double normalized) const {
    // Normalized time is not wrapped per loop: an exit time of 0.9 blocks at 0.5, and passes at
    // 0.9, 1.2 and from then on. A transition with neither exit time nor conditions holds at once.
    if (transition.exitTime && normalized < *transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!holds(condition)) return false;
    }
    return true;
}

const AnimatorTransition* AnimatorStateMachine::pickTransition() const {
    const double normalized = normalizedTime();
    for (const AnimatorTransition& transition : m_controller->anyStateTransitions()) {
        // Without this test, an any-state transition into the current state would restart its clip
        // at each search for as long as its conditions held.
        const bool reentry = transition.target == m_state && !transition.canTransitionToSelf;
        if (!reentry && holds(transition, normalized)) return &transition;
    }
    for (const AnimatorTransition& transition : m_controller->states()[m_state].transitions) {
        if (holds(transition, normalized)) return &transition;
    }
    return nullptr;
}

double AnimatorStateMachine::nextExitTime(double normalized) const {
    double next = std::numeric_limits<double>::infinity();
    const auto consider = [&](const std::vector<AnimatorTransition>& list) {
        // Exit times already reached are left out: those transitions were held back by a
        // condition, and only a parameter change can alter that. With exit times 0.5 and 0.9 at
        // normalized 0.6 the result is 0.9; with none ahead it is infinity.
        for (const AnimatorTransition& t : list)
            if (t.exitTime && *t.exitTime > normalized && *t.exitTime < next) next = *t.exitTime;
    };
    consider(m_controller->anyStateTransitions());
    consider(m_controller->states()[m_state].transitions);
    return next;
}

void AnimatorStateMachine::consumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        // Writes the value directly, leaving m_settled alone, since the enter() that follows in
        // update clears it. Triggers this transition does not test stay set.
        if (condition.mode == ConditionMode::TriggerSet) values()[condition.parameter].integer = 0;
    }
}

void AnimatorStateMachine::update(float dt, AnimationListener& listener) {
    if (!m_started) {
        m_started = true;
        // The first update searches for no transition, even if a trigger was set beforehand; that
        // waits for the second.
        enter(m_state, listener);
    } else if (!m_settled || normalizedTime() >= m_wakeAt) {
        if (const AnimatorTransition* transition = pickTransition()) {
            consumeTriggers(*transition);
            enter(transition->target, listener);
        } else {
            m_settled = true;
            m_wakeAt = nextExitTime(normalizedTime());
        }
    }
    advance(dt, listener);
}

void AnimatorStateMachine::playing(std::size_t state) {
    const AnimatorState& s = m_controller->states()[state];
    m_clip = &m_controller->clips()[s.clip];
    m_speed = s.speed;
    // Minus infinity keeps the clock-only shortcut shut until findQuiet has run for the new clip.
    m_quietUntil = -std::numeric_limits<double>::infinity();
}

void AnimatorStateMachine::enter(std::size_t state, AnimationListener& listener) {
    m_state = state;
    playing(state);
    m_time = 0.0;
    m_frame = 0;
    m_nextEvent = 0;
    m_justEntered = true;
    m_settled = false;
    // Called last, so a listener that queries the machine already sees the new state at time zero.
    listener.onStateEnter(state);
}

void AnimatorStateMachine::advance(float dt, AnimationListener& listener) {
    const double step = scaledStep(dt);
    const double from = m_time;
    // Kept in a local because the flag is cleared before the listener runs, yet the looping walk
    // below still needs it.
    const bool includeFrom = m_justEntered;
    m_time += step;
    m_justEntered = false;
    // Most steps of a crowd only move the clock: the picture holds and no event is met.
    if (!includeFrom && step >= 0.0 && m_time < m_quietUntil) return;
    ++m_workedOut;
    const AnimationClip& playing = *m_clip;
    m_frame = playing.frameAt(m_time, m_frame);
    if (playing.loops()) {
        playing.forEachEventCrossed(from, m_time, includeFrom,
                                    [&listener](const AnimationEvent& event) { listener.onClipEvent(event); });
        findQuiet();
        return;
    }
    // A clip that plays once meets its events in time order, each once, and its time never
    // goes back: the walk starts at the first event not yet met. An event's call may start the
    // machine over; the events this advance crossed are still all called.
    const std::vector<AnimationEvent>& events = playing.events();
    const double to = m_time;
    // An event exactly at the new time counts as met: with events at 0.1 and 0.3, a first step to
    // 0.3 calls both and leaves m_nextEvent at 2. Stopping at the first later event relies on the
    // list being sorted by time.
    for (std::size_t i = m_nextEvent; i < events.size() && static_cast<double>(events[i].time) <= to; ++i) {
        m_nextEvent = i + 1;
        listener.onClipEvent(events[i]);
    }
    findQuiet();
}

// A hair short of the next change, so that a time that close to it is worked out in full and
// rounding can never skip a frame or an event. (An event may have started the machine over:
// what is found is for whatever it plays now.)
void AnimatorStateMachine::findQuiet() {
    constexpr double kMargin = 1e-6; // clip seconds; a frame lasts thousands of times longer
    // If the next change is at 0.5, steps below 0.499999 only move the clock.
    m_quietUntil = m_clip->nextChange(m_time, m_frame, m_nextEvent) - kMargin;
}

const AnimationClip& AnimatorStateMachine::clip() const { return *m_clip; }

std::string_view AnimatorStateMachine::currentSprite() const { return currentFrame().sprite; }

// m_frame is an index into the current clip, which is why enter and reset zero it whenever they
// take up a clip.
const AnimationFrame& AnimatorStateMachine::currentFrame() const { return clip().frames()[m_frame]; }

} // namespace palisade
