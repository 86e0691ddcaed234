#pragma once

#include "platform/animation/animation_clip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace palisade {

// The shared, read-only half of animation: parameters, clips, states and transitions as loaded
// from one content file. Many state machines play one controller; it must outlive them all.

enum class ParameterType : std::uint8_t { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    std::int32_t defaultInt = 0; // Bool and Int start here (a bool as 0 or 1)
    float defaultFloat = 0.0f; // Float starts here
};

enum class ConditionMode : std::uint8_t { TriggerSet, BoolEquals, Greater, Less, Equals, NotEquals };

// One test on one parameter. Greater/Less/Equals/NotEquals compare an Int parameter with
// `intOperand`, or (Greater/Less only) a Float parameter with `floatOperand`.
struct AnimatorCondition {
    std::size_t parameter = 0; // index into AnimatorController::parameters()
    ConditionMode mode = ConditionMode::TriggerSet;
    bool boolOperand = false;
    std::int32_t intOperand = 0;
    float floatOperand = 0.0f;
};

// Fires when the clip's normalized time has reached `exitTime` (if given) and every condition
// holds. At least one of the two is always present.
struct AnimatorTransition {
    std::size_t target = 0; // index into AnimatorController::states()
    std::optional<float> exitTime; // normalized: 1.0 is the end of the clip's first play
    std::vector<AnimatorCondition> conditions;
    bool canTransitionToSelf = false; // any-state transitions only: may re-enter the current state
};

// A state-entry behaviour as written in content: the animation layer keeps it opaque and whoever
// plays the controller creates the behaviour from it (reading `fields` takes nlohmann/json.hpp,
// which only the code that parses it includes).
struct StateBehaviourDescription {
    std::string type;
    // The "fields" object as written (an empty object when absent); never null, shared by copies.
    std::shared_ptr<const nlohmann::json> fields;
    std::string pointer; // JSON pointer of the "fields" object, for error messages
};

struct AnimatorState {
    std::string name;
    std::size_t clip = 0; // index into AnimatorController::clips()
    float speed = 1.0f; // clip seconds per second of game time, never negative
    std::vector<StateBehaviourDescription> behaviours;
    std::vector<AnimatorTransition> transitions; // checked in this order
};

class AnimatorController {
public:
    // Content file it was loaded from, for error messages.
    const std::string& fileName() const { return m_fileName; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimationClip>& clips() const { return m_clips; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    // Checked before the current state's own transitions.
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return m_anyState; }
    std::size_t defaultState() const { return m_defaultState; }
    // Events of every clip together; each event's id is below this.
    std::size_t eventCount() const { return m_eventCount; }

    // Index of the parameter with this name, if there is one.
    std::optional<std::size_t> findParameter(std::string_view name) const;
    // Index of the parameter with this name and type; throws ContentError naming the file when
    // the controller has none, so a component can refuse content that lacks what it drives.
    std::size_t requireParameter(std::string_view name, ParameterType type) const;
    // Index of the state with this name, if there is one.
    std::optional<std::size_t> findState(std::string_view name) const;

private:
    friend AnimatorController parseAnimatorController(const nlohmann::json& document, std::string_view fileName);
    AnimatorController() = default;

    std::string m_fileName;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_anyState;
    std::size_t m_defaultState = 0;
    std::size_t m_eventCount = 0;
};

// Reads a controller from its JSON document. Throws ContentError
// "<fileName>: <JSON pointer>: <what was expected>" at the first fault (unknown keys included,
// so a misspelt key is caught); every index in the result is valid. The document:
//   "parameters": [{"name", "type": "bool"|"int"|"float"|"trigger", "default"?}]
//   "clips": {name: {"loop"?, "frames": [{"sprite", "duration"}],
//                    "events"?: [{"time", "function", one of "int"|"float"|"string"?}]}}
//   "states": [{"name", "clip", "speed"?, "behaviours"?: [{"type", "fields"?}], "transitions"?}]
//   "anyState"?: transitions, each of which may add "canTransitionToSelf"
//   "default": state name
// A transition is {"to", "exitTime"?, "conditions"?: [...]} with at least one of the two; a
// condition is {"parameter"} for a trigger, plus "equals" for a bool, exactly one of
// "greater"/"less"/"equals"/"notEquals" for an int, "greater"/"less" for a float.
AnimatorController parseAnimatorController(const nlohmann::json& document, std::string_view fileName);

// "bool", "int", "float" or "trigger".
std::string_view parameterTypeName(ParameterType type);

} // namespace palisade
