#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace palisade {

// Told what a state machine did during one update, in the order it happened.
class AnimationListener {
public:
    virtual ~AnimationListener() = default;
    // The machine has just entered this state (index into the controller's states()).
    virtual void onStateEnter(std::size_t state) = 0;
    // The current clip's time has passed this event; the event belongs to the controller.
    virtual void onClipEvent(const AnimationEvent& event) = 0;
};

// The per-object half of animation: parameter values, the current state and its clip time.
// Plays a shared AnimatorController, which it does not own and which must outlive it. Nothing
// here allocates after construction.
class AnimatorStateMachine {
public:
    // Starts with every parameter at its default, in the controller's default state, not yet
    // entered: the first update reports that entry.
    explicit AnimatorStateMachine(const AnimatorController& controller);

    const AnimatorController& controller() const { return *m_controller; }

    // By parameter index (from AnimatorController::requireParameter). An index out of range or
    // of a parameter of another type throws std::invalid_argument.
    void setBool(std::size_t parameter, bool value);
    void setInteger(std::size_t parameter, std::int32_t value);
    void setFloat(std::size_t parameter, float value);
    // A set trigger stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::size_t parameter);
    void resetTrigger(std::size_t parameter);
    bool getBool(std::size_t parameter) const;
    std::int32_t getInteger(std::size_t parameter) const;
    float getFloat(std::size_t parameter) const;
    bool isTriggerSet(std::size_t parameter) const {
        requireType(parameter, ParameterType::Trigger);
        return values()[parameter].integer != 0;
    }

    // By name: looks the parameter up on every call. A name the controller lacks, or of another
    // type, throws ContentError naming the controller's file.
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, std::int32_t value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    std::int32_t getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;

    // One frame: enters the default state on the first call, otherwise takes at most one
    // transition (any-state ones first, each list in order); reports the entry; advances the
    // clip by dt (seconds, negative counts as 0) times the state's speed; reports every clip
    // event passed, time-0 events included right after an entry.
    void update(float dt, AnimationListener& listener);
    // The step most frames of a crowd take: no transition can fire yet, and the clip's time
    // stays short of its next frame and event, so only the clock moves. Takes that step and
    // says true when it is one; otherwise changes nothing, and update() must take the step.
    bool stepClockOnly(float dt) {
        if (!m_settled || m_justEntered || normalizedTime() >= m_wakeAt) return false;
        const double step = scaledStep(dt);
        if (!(step >= 0.0) || !(m_time + step < m_quietUntil)) return false;
        m_time += step;
        return true;
    }

    // Back to how construction left it: defaults, default state, entry not yet reported.
    void reset();

    // Index into the controller's states(); the default state until the first update.
    std::size_t currentState() const { return m_state; }
    // Sprite of the current clip frame; a clip that does not loop holds its last frame.
    std::string_view currentSprite() const;
    // The current clip frame itself; its address changes exactly when the picture does.
    const AnimationFrame& currentFrame() const;
    // Clip time since entering the state divided by the clip's length: 1 at the end of the
    // first play, and it keeps growing after that (2 after a second loop, for instance).
    double normalizedTime() const { return m_time / m_clip->length(); }
    // Steps so far that were worked out in full (frame looked up, events walked): only those
    // that change the picture, meet an event or follow an entry; the others only count time.
    std::uint64_t stepsWorkedOut() const { return m_workedOut; }

private:
    // The clip time a frame of `dt` seconds moves at the state's speed; a negative dt counts as 0.
    double scaledStep(float dt) const { return dt > 0.0f ? static_cast<double>(dt) * m_speed : 0.0; }
    // Bools and triggers are 0 or 1 in `integer`.
    struct Value {
        std::int32_t integer = 0;
        float real = 0.0f;
    };

    Value& checked(std::size_t parameter, ParameterType type);
    const Value& checked(std::size_t parameter, ParameterType type) const;
    // Checked on every set and get, so the common case stays inline.
    void requireType(std::size_t parameter, ParameterType type) const {
        if (parameter >= m_valueCount || m_controller->parameters()[parameter].type != type) failType(parameter, type);
    }
    [[noreturn]] void failType(std::size_t parameter, ParameterType type) const;
    std::size_t byName(std::string_view name, ParameterType type) const;
    const AnimatorTransition* pickTransition() const;
    double nextExitTime(double normalizedTime) const;
    bool holds(const AnimatorTransition& transition, double normalizedTime) const;
    bool holds(const AnimatorCondition& condition) const;
    void consumeTriggers(const AnimatorTransition& transition);
    void enter(std::size_t state, AnimationListener& listener);
    void advance(float dt, AnimationListener& listener);
    // Takes up the clip and speed of `state`, to be played from now on.
    void playing(std::size_t state);
    void findQuiet();
    const AnimationClip& clip() const;

    Value* values() { return m_valueCount <= kInlineValues ? m_inline.data() : m_spilled.data(); }
    const Value* values() const { return m_valueCount <= kInlineValues ? m_inline.data() : m_spilled.data(); }

    // A machine is stepped every frame for every animated object, so what a step reads sits
    // together here, the parameters included: most machines have a handful, kept in place,
    // and only a longer list lives apart.
    static constexpr std::size_t kInlineValues = 8;
    const AnimatorController* m_controller;
    const AnimationClip* m_clip = nullptr; // the current state's, with its speed
    double m_speed = 1.0;
    // Until the clip time reaches this, a step changes neither the frame nor meets an event.
    double m_quietUntil = 0.0;
    std::size_t m_state = 0;
    double m_time = 0.0; // clip seconds since the state was entered
    std::size_t m_frame = 0;
    std::size_t m_nextEvent = 0; // a clip that plays once: its first event not yet met
    // No transition can fire before a parameter or the state changes, or the normalized time
    // reaches this: the conditions found false stay false until then.
    double m_wakeAt = 0.0;
    bool m_settled = false;
    bool m_started = false; // the default state's entry has been reported
    bool m_justEntered = false; // the next advance starts at the entry, so time-0 events fire
    std::size_t m_valueCount = 0;
    std::array<Value, kInlineValues> m_inline{};
    std::vector<Value> m_spilled;
    std::uint64_t m_workedOut = 0;
};

} // namespace palisade
