/*
 * Turns an animator controller's JSON document into an AnimatorController, checking values as it
 * goes, and answers lookups by name on the finished result. One reader object walks the document
 * in a fixed order: it first gathers parameters, clip names and state names into its own lists,
 * then resolves the names used by states, transitions and the default state into indexes into
 * those lists. Names have to be gathered first because a transition may point to a state written
 * further down. The JSON pointer is handed down and extended at each level, so a fault found deep
 * inside still reports its full place. The first fault throws out of the whole parse, so a caller
 * gets either a complete controller or an exception.
 */
#include "platform/animation/animator_controller.h"

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace palisade {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxEntries = 256; // per list: parameters, clips, frames, events, states, ...
constexpr double kShortestFrame = 0.001;
// Also the ceiling for event times, in seconds, and for exitTime, which counts plays of the clip
// instead.
constexpr double kLongestFrame = 3600.0;
constexpr double kFastestSpeed = 100.0;

// Keeps error messages short: a text of up to 40 chars is shown whole, while one of 41 is cut to
// its first 37 plus three dots, so the result is at most 42 chars with its quotes.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text.size() > 40 ? std::string(text.substr(0, 37)) + "..." : std::string(text);
    out += '"';
    return out;
}

// A null pointer means the member was absent and reads "nothing", while a JSON null that was
// written out reaches dump() and reads "null". Objects and arrays are named by kind so that a
// large one is not dumped into the message.
std::string describe(const json* value) {
    if (value == nullptr) return "nothing";
    if (value->is_string()) return inQuotes(value->get_ref<const std::string&>());
    if (value->is_object()) return "an object";
    if (value->is_array()) return "an array";
    return value->dump();
}

std::string child(const std::string& pointer, std::string_view key) { return pointerJoin(pointer, std::string(key)); }

std::string child(const std::string& pointer, std::size_t index) { return pointerJoin(pointer, index); }

// Returns a pointer into the document, good only while the document lives unchanged. Null means
// the key is absent; a key written with a JSON null gives a non-null pointer, so "speed": null is
// refused as a wrong value rather than treated as left out.
const json* member(const json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

// Reads one controller document. Every failure throws a ContentError naming the file, the
// JSON pointer of the offending value and what should have been there.
class ControllerReader {
public:
    explicit ControllerReader(std::string_view fileName) : m_fileName(fileName) {}

    // The gathering calls append to the members below, so each is to be called once per reader: a
    // second parameters() on a non-empty list would refuse its first name as already used.
    std::vector<AnimatorParameter> parameters(const json& document);
    std::vector<AnimationClip> clips(const json& document);
    void collectStateNames(const json& document);
    std::vector<AnimatorState> states(const json& document);
    std::vector<AnimatorTransition> anyState(const json& document);
    std::size_t defaultState(const json& document);
    void topLevel(const json& document);
    // Complete only after clips() has run, since reading the events is what raises it.
    std::size_t eventCount() const { return m_eventCount; }

private:
    // Being noreturn, this lets callers use a value straight after the check and lets stateNamed()
    // end without a return. For a missing member the pointer names the place where it should have
    // been.
    [[noreturn]] void fail(const std::string& pointer, std::string_view expected, const json* found) const {
        throw ContentError(m_fileName, pointer, std::string(expected) + ", found " + describe(found));
    }
    // For faults that no single value explains, such as an unknown key, a list that is too long or
    // a condition without a comparison.
    [[noreturn]] void failPlain(const std::string& pointer, std::string_view expected) const {
        throw ContentError(m_fileName, pointer, expected);
    }
    // Refuses a list or object longer than `most`: the game plays every entry of a clip on each
    // pass and checks every transition each frame, so sizes past these are faults, not tunings.
    void atMost(const json* list, std::size_t most, const std::string& pointer) const {
        // An absent list passes, so optional lists can be handed in unchecked. For a JSON object
        // size() counts its keys, which is how the clips are limited too. With a limit of 256, 256
        // entries pass and 257 fail.
        if (list != nullptr && list->size() > most)
            failPlain(pointer,
                      "expected at most " + std::to_string(most) + " entries, found " + std::to_string(list->size()));
    }

    void requireObject(const json& value, const std::string& pointer, std::string_view what) const;
    void allowKeys(const json& object, const std::string& pointer, std::initializer_list<std::string_view> keys,
                   std::string_view what) const;
    const json* optionalArray(const json& object, std::string_view key, const std::string& pointer) const;
    std::string nonEmptyString(const json& object, std::string_view key, const std::string& pointer) const;
    float number(const json& value, const std::string& pointer) const;
    float nonNegative(const json& value, const std::string& pointer, double most) const;
    std::int32_t integer(const json& value, const std::string& pointer) const;
    bool boolean(const json& value, const std::string& pointer) const;

    AnimatorParameter parameter(const json& value, const std::string& pointer) const;
    AnimationClip clip(const std::string& name, const json& value, const std::string& pointer);
    AnimationFrame frame(const json& value, const std::string& pointer) const;
    AnimationEvent event(const json& value, const std::string& pointer);
    void eventArgument(const json& value, const std::string& pointer, AnimationEvent& event) const;
    AnimatorState state(const json& value, const std::string& pointer) const;
    StateBehaviourDescription behaviour(const json& value, const std::string& pointer) const;
    std::vector<AnimatorTransition> transitions(const json* list, const std::string& pointer, bool fromAnyState) const;
    AnimatorTransition transition(const json& value, const std::string& pointer, bool fromAnyState) const;
    AnimatorCondition condition(const json& value, const std::string& pointer) const;
    void comparison(const json& value, const std::string& pointer, const AnimatorParameter& parameter,
                    AnimatorCondition& condition) const;
    std::size_t stateNamed(const json* value, const std::string& pointer) const;

    std::string m_fileName;
    // Kept as well as returned, because duplicate names are checked against it and conditions are
    // resolved to indexes in it.
    std::vector<AnimatorParameter> m_parameters;
    // Same order as the clips that clips() returns, so a position here is the clip's index.
    std::vector<std::string> m_clipNames;
    // Same order as the "states" array, and filled before any transition is read.
    std::vector<std::string> m_stateNames;
    // The id the next event will get; it runs on from clip to clip.
    std::size_t m_eventCount = 0;
};

// Run before members are looked up: in a value of another kind member() would find nothing, and
// the message would blame a missing field instead of the wrong kind of value.
void ControllerReader::requireObject(const json& value, const std::string& pointer, std::string_view what) const {
    if (!value.is_object()) fail(pointer, std::string("expected ") + std::string(what), &value);
}

// The pointer in the message is that of the unknown key itself. Readers such as frame() call this
// before reading their fields, so "sprit" is reported as an unknown key and not as a missing
// "sprite".
void ControllerReader::allowKeys(const json& object, const std::string& pointer,
                                 std::initializer_list<std::string_view> keys, std::string_view what) const {
    if (auto unknown = findUnknownKey(object, keys)) {
        const std::string keysText = keys.size() == 1 ? "only the key " : "one of the keys ";
        failPlain(child(pointer, unknown->key), "expected " + keysText + joinNames(keys) + " in " + std::string(what));
    }
}

// Takes the parent's pointer and adds the key itself. Null means the list was left out, which
// callers treat as empty; a value that is present but not an array is a fault.
const json* ControllerReader::optionalArray(const json& object, std::string_view key,
                                            const std::string& pointer) const {
    const json* list = member(object, key);
    if (list != nullptr && !list->is_array()) fail(child(pointer, key), "expected an array", list);
    return list;
}

// A missing member, one of another type and an empty string all give the same message, with the
// found value telling them apart. A string of spaces passes.
std::string ControllerReader::nonEmptyString(const json& object, std::string_view key,
                                             const std::string& pointer) const {
    const json* value = member(object, key);
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty())
        fail(child(pointer, key), "expected a non-empty string", value);
    return value->get<std::string>();
}

// The range is checked as a double before narrowing, since converting a double beyond float's
// range is undefined: 1e39 is refused, as the largest float is about 3.4e38. The comparison is
// negated so that NaN, for which it is false, fails too. Whole numbers are accepted.
float ControllerReader::number(const json& value, const std::string& pointer) const {
    if (!value.is_number() || !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
        fail(pointer, "expected a number that fits a float", &value);
    return value.get<float>();
}

// Both ends are allowed, so a speed of 0 or 100 passes and 100.5 does not. As in number(), the
// negated test also refuses NaN.
float ControllerReader::nonNegative(const json& value, const std::string& pointer, double most) const {
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= most))
        fail(pointer, "expected a number from 0 to " + numberText(most), &value);
    return value.get<float>();
}

// is_number_integer() is true for signed and unsigned storage alike, so the two are told apart
// first. The JSON parser holds non-negative integers as unsigned: -5 takes the first branch and 5
// the second. 18446744073709551615 read as signed would become -1 and pass. A number held as
// floating point, such as 2.0, is refused even though it is whole.
std::int32_t ControllerReader::integer(const json& value, const std::string& pointer) const {
    // A number past 2^63 is held unsigned only, and read signed it would wrap into range.
    const bool fits =
        value.is_number_integer() && !value.is_number_unsigned()
            ? value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()
            : value.is_number_unsigned() &&
                  value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!fits) fail(pointer, "expected a 32-bit integer", &value);
    // Reading through the signed type is exact even for unsigned storage, as the check has already
    // limited the value to 2147483647.
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Numbers do not stand in for booleans: 0 and 1 are refused.
bool ControllerReader::boolean(const json& value, const std::string& pointer) const {
    if (!value.is_boolean()) fail(pointer, "expected true or false", &value);
    return value.get<bool>();
}

// Must come first, as the later readers look members up in the document without checking again
// that it is an object. Required members are not checked here; their own readers report them.
void ControllerReader::topLevel(const json& document) {
    requireObject(document, "", "an animator controller object");
    allowKeys(document, "", {"parameters", "clips", "states", "anyState", "default"}, "an animator controller");
}

// Entries are stored one at a time so that parameter() can compare each name with those before it.
// Returns a copy, because condition() still needs the member list afterwards. With no "parameters"
// the result is empty, and a condition then has nothing it could name.
std::vector<AnimatorParameter> ControllerReader::parameters(const json& document) {
    const json* list = optionalArray(document, "parameters", "");
    atMost(list, kMaxEntries, "/parameters");
    if (list != nullptr) {
        for (std::size_t i = 0; i < list->size(); ++i)
            m_parameters.push_back(parameter((*list)[i], child("/parameters", i)));
    }
    return m_parameters;
}

AnimatorParameter ControllerReader::parameter(const json& value, const std::string& pointer) const {
    requireObject(value, pointer, "a parameter object");
    allowKeys(value, pointer, {"name", "type", "default"}, "a parameter");
    AnimatorParameter result;
    result.name = nonEmptyString(value, "name", pointer);
    // Only earlier entries are in the list yet, so of two equal names the second one is reported.
    for (const AnimatorParameter& other : m_parameters) {
        if (other.name == result.name)
            fail(child(pointer, "name"), "expected a parameter name not used before", member(value, "name"));
    }
    const json* type = member(value, "type");
    const std::string typeText = type != nullptr && type->is_string() ? type->get<std::string>() : "";
    if (typeText == "bool") result.type = ParameterType::Bool;
    else if (typeText == "int") result.type = ParameterType::Int;
    else if (typeText == "float") result.type = ParameterType::Float;
    else if (typeText == "trigger") result.type = ParameterType::Trigger;
    else fail(child(pointer, "type"), R"(expected "bool", "int", "float" or "trigger")", type);

    const json* initial = member(value, "default");
    // Without a default the struct's own zeros stand: false, 0 or 0.0.
    if (initial == nullptr) return result;
    const std::string at = child(pointer, "default");
    // The default is read by the rules of the declared type, so 1.5 is refused for an int while 3
    // is fine for a float.
    switch (result.type) {
    case ParameterType::Bool: result.defaultInt = boolean(*initial, at) ? 1 : 0; break;
    case ParameterType::Int: result.defaultInt = integer(*initial, at); break;
    case ParameterType::Float: result.defaultFloat = number(*initial, at); break;
    // Any default is refused here, even false.
    case ParameterType::Trigger: fail(at, "expected no default for a trigger (triggers start unset)", initial);
    }
    return result;
}

// Unlike parameters, clips are required: each state has to name one, and at least one state is
// required as well.
std::vector<AnimationClip> ControllerReader::clips(const json& document) {
    const json* object = member(document, "clips");
    if (object == nullptr || !object->is_object() || object->empty())
        fail("/clips", "expected an object of clips by name", object);
    atMost(object, kMaxEntries, "/clips");
    std::vector<AnimationClip> result;
    // A nlohmann json object iterates in sorted key order, not as written, so clips written as
    // "walk", "idle" get the indexes 1 and 0. Name and clip are added in the same pass to keep
    // both lists in step.
    for (const auto& item : object->items()) {
        m_clipNames.push_back(item.key());
        result.push_back(clip(item.key(), item.value(), child("/clips", item.key())));
    }
    return result;
}

// Not const, because reading the events hands out ids.
AnimationClip ControllerReader::clip(const std::string& name, const json& value, const std::string& pointer) {
    requireObject(value, pointer, "a clip object");
    allowKeys(value, pointer, {"loop", "frames", "events"}, "a clip");
    const json* loop = member(value, "loop");
    const bool loops = loop != nullptr && boolean(*loop, child(pointer, "loop"));

    const json* frameList = member(value, "frames");
    if (frameList == nullptr || !frameList->is_array() || frameList->empty())
        fail(child(pointer, "frames"), "expected an array of at least one frame", frameList);
    atMost(frameList, kMaxEntries, child(pointer, "frames"));
    std::vector<AnimationFrame> frames;
    // Summed from the float durations the frames really hold, so it is the length that will be
    // played rather than the one written.
    double length = 0.0;
    for (std::size_t i = 0; i < frameList->size(); ++i) {
        frames.push_back(frame((*frameList)[i], child(child(pointer, "frames"), i)));
        length += frames.back().duration;
    }

    // Read after the frames, because each event's time is checked against the finished length.
    std::vector<AnimationEvent> events;
    if (const json* eventList = optionalArray(value, "events", pointer)) {
        atMost(eventList, kMaxEntries, child(pointer, "events"));
        for (std::size_t i = 0; i < eventList->size(); ++i) {
            const std::string at = child(child(pointer, "events"), i);
            events.push_back(event((*eventList)[i], at));
            // Times and durations are rounded to float separately, so a time at the very end can
            // land just past the sum. Three frames of 0.1 add up to about 0.3000000045, while an
            // event at 0.3 is held as about 0.3000000119 and would be refused without the slack.
            if (events.back().time > length + AnimationClip::kEventTimeSlack)
                fail(child(at, "time"), "expected a time from 0 to " + numberText(length) + " (the clip's length)",
                     member((*eventList)[i], "time"));
        }
    }
    return AnimationClip(name, loops, std::move(frames), std::move(events));
}

AnimationFrame ControllerReader::frame(const json& value, const std::string& pointer) const {
    requireObject(value, pointer, "a frame object");
    allowKeys(value, pointer, {"sprite", "duration"}, "a frame");
    AnimationFrame result;
    result.sprite = nonEmptyString(value, "sprite", pointer);
    // There is no default duration: a missing one gets the same message as one out of range.
    const json* duration = member(value, "duration");
    // A looping clip is walked pass by pass, so a frame far below a game frame long would make
    // one update take forever.
    if (duration == nullptr || !duration->is_number() ||
        !(duration->get<double>() >= kShortestFrame && duration->get<double>() <= kLongestFrame))
        fail(child(pointer, "duration"),
             "expected a duration in seconds from " + numberText(kShortestFrame) + " to " + numberText(kLongestFrame),
             duration);
    result.duration = duration->get<float>();
    return result;
}

AnimationEvent ControllerReader::event(const json& value, const std::string& pointer) {
    requireObject(value, pointer, "an event object");
    allowKeys(value, pointer, {"time", "function", "int", "float", "string"}, "an event");
    AnimationEvent result;
    const json* time = member(value, "time");
    if (time == nullptr) fail(child(pointer, "time"), "expected a time in seconds", nullptr);
    // Only the general limit is applied here; clip() checks the time against the clip's own length
    // once this returns.
    result.time = nonNegative(*time, child(pointer, "time"), kLongestFrame);
    result.function = nonEmptyString(value, "function", pointer);
    // Kept so that a fault noticed later, when the function name is looked up, can still point to
    // the event.
    result.pointer = pointer;
    eventArgument(value, pointer, result);
    // Ids count through all clips together: if the first clip has two events they get 0 and 1, and
    // the next clip's first event gets 2. Animator keeps its bound events by this id, so ids must
    // stay unique and without gaps.
    result.id = m_eventCount++;
    return result;
}

// The event's argument type doubles as the mark that an argument was already read. With no
// argument it keeps its starting value, None.
void ControllerReader::eventArgument(const json& value, const std::string& pointer, AnimationEvent& event) const {
    for (std::string_view key : {"int", "float", "string"}) {
        const json* argument = member(value, key);
        if (argument == nullptr) continue;
        const std::string at = child(pointer, key);
        // Keys are tried in the order int, float, string, so for an event with both "int" and
        // "string" it is the "string" that is reported, whichever was written first.
        if (event.argumentType != EventArgumentType::None)
            fail(at, "expected at most one argument (int, float or string) per event", argument);
        if (key == "int") {
            event.intArgument = integer(*argument, at);
            event.argumentType = EventArgumentType::Int;
        } else if (key == "float") {
            event.floatArgument = number(*argument, at);
            event.argumentType = EventArgumentType::Float;
        } else {
            // An empty string is a valid argument, so nonEmptyString() is not used here.
            if (!argument->is_string()) fail(at, "expected a string", argument);
            event.stringArgument = argument->get<std::string>();
            event.argumentType = EventArgumentType::String;
        }
    }
}

// A pass of its own over the states, so that the first state can already have a transition to the
// last. It also makes the checks that states() and state() then rely on: the list is a non-empty
// array, and each entry is an object with a non-empty name used once.
void ControllerReader::collectStateNames(const json& document) {
    const json* list = member(document, "states");
    if (list == nullptr || !list->is_array() || list->empty())
        fail("/states", "expected an array of at least one state", list);
    atMost(list, kMaxEntries, "/states");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string pointer = child("/states", i);
        requireObject((*list)[i], pointer, "a state object");
        std::string name = nonEmptyString((*list)[i], "name", pointer);
        for (const std::string& other : m_stateNames) {
            if (other == name)
                fail(child(pointer, "name"), "expected a state name not used before", member((*list)[i], "name"));
        }
        m_stateNames.push_back(std::move(name));
    }
}

std::vector<AnimatorState> ControllerReader::states(const json& document) {
    // at() would throw the JSON library's own exception if "states" were missing;
    // collectStateNames() has already ruled that out.
    const json& list = document.at("states");
    std::vector<AnimatorState> result;
    for (std::size_t i = 0; i < list.size(); ++i) result.push_back(state(list[i], child("/states", i)));
    return result;
}

AnimatorState ControllerReader::state(const json& value, const std::string& pointer) const {
    allowKeys(value, pointer, {"name", "clip", "speed", "behaviours", "transitions"}, "a state");
    AnimatorState result;
    // Read without a check, since collectStateNames() has already accepted this name.
    result.name = value.at("name").get<std::string>();

    const json* clip = member(value, "clip");
    bool found = false;
    // A missing or non-string clip skips the loop and ends in the same failure as an unknown name.
    for (std::size_t i = 0; clip != nullptr && clip->is_string() && i < m_clipNames.size() && !found; ++i) {
        found = m_clipNames[i] == clip->get_ref<const std::string&>();
        if (found) result.clip = i;
    }
    if (!found) fail(child(pointer, "clip"), "expected a declared clip", clip);

    // A state without a speed keeps 1.0. Zero is allowed and advances the clip by nothing.
    if (const json* speed = member(value, "speed"))
        result.speed = nonNegative(*speed, child(pointer, "speed"), kFastestSpeed);
    if (const json* list = optionalArray(value, "behaviours", pointer)) {
        atMost(list, kMaxEntries, child(pointer, "behaviours"));
        for (std::size_t i = 0; i < list->size(); ++i)
            result.behaviours.push_back(behaviour((*list)[i], child(child(pointer, "behaviours"), i)));
    }
    // The false marks these as a state's own transitions, for which "canTransitionToSelf" is an
    // unknown key.
    result.transitions =
        transitions(optionalArray(value, "transitions", pointer), child(pointer, "transitions"), false);
    return result;
}

// Neither the type name nor the single fields are checked here, since this layer does not know
// which behaviours exist. Whoever creates the behaviour does that.
StateBehaviourDescription ControllerReader::behaviour(const json& value, const std::string& pointer) const {
    requireObject(value, pointer, "a behaviour object");
    allowKeys(value, pointer, {"type", "fields"}, "a behaviour");
    StateBehaviourDescription result;
    result.type = nonEmptyString(value, "type", pointer);
    // Recorded even when "fields" is absent, so an error about a missing field still has a place
    // to name.
    result.pointer = child(pointer, "fields");
    // Starts as an empty object so that readers of the description need no null check.
    result.fields = std::make_shared<const json>(json::object());
    if (const json* fields = member(value, "fields")) {
        requireObject(*fields, result.pointer, "an object of field values");
        // A deep copy of the value, so the controller does not depend on the document staying
        // alive. Copies of the description then share it.
        result.fields = std::make_shared<const json>(*fields);
    }
    return result;
}

// Needs collectStateNames() to have run. State names are unique, so the first match is the only
// one, and its position is the state's index in the controller.
std::size_t ControllerReader::stateNamed(const json* value, const std::string& pointer) const {
    for (std::size_t i = 0; value != nullptr && value->is_string() && i < m_stateNames.size(); ++i) {
        if (m_stateNames[i] == value->get_ref<const std::string&>()) return i;
    }
    fail(pointer, "expected a declared state", value);
}

std::vector<AnimatorTransition> ControllerReader::anyState(const json& document) {
    return transitions(optionalArray(document, "anyState", ""), "/anyState", true);
}

// Unlike optionalArray(), this takes the pointer of the list itself. A null list gives no
// transitions, and the written order is kept because it decides which transition is checked first.
std::vector<AnimatorTransition> ControllerReader::transitions(const json* list, const std::string& pointer,
                                                              bool fromAnyState) const {
    std::vector<AnimatorTransition> result;
    atMost(list, kMaxEntries, pointer);
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i)
        result.push_back(transition((*list)[i], child(pointer, i), fromAnyState));
    return result;
}

AnimatorTransition ControllerReader::transition(const json& value, const std::string& pointer,
                                                bool fromAnyState) const {
    requireObject(value, pointer, "a transition object");
    // The extra key is accepted only for any-state transitions, so the read of it further down
    // finds nothing in a state's own transition and the flag stays false there.
    if (fromAnyState)
        allowKeys(value, pointer, {"to", "exitTime", "conditions", "canTransitionToSelf"}, "an any-state transition");
    else allowKeys(value, pointer, {"to", "exitTime", "conditions"}, "a transition");
    AnimatorTransition result;
    result.target = stateNamed(member(value, "to"), child(pointer, "to"));
    // Counted in plays of the clip, not seconds: 1.0 is the end of the first play, and 2.5 is
    // halfway through the third play of a looping clip.
    if (const json* exitTime = member(value, "exitTime"))
        result.exitTime = nonNegative(*exitTime, child(pointer, "exitTime"), kLongestFrame);
    if (const json* list = optionalArray(value, "conditions", pointer)) {
        atMost(list, kMaxEntries, child(pointer, "conditions"));
        for (std::size_t i = 0; i < list->size(); ++i)
            result.conditions.push_back(condition((*list)[i], child(child(pointer, "conditions"), i)));
    }
    if (const json* toSelf = member(value, "canTransitionToSelf"))
        result.canTransitionToSelf = boolean(*toSelf, child(pointer, "canTransitionToSelf"));
    // Tests whether an exitTime was given, not its value, so 0 counts as one. An empty
    // "conditions" array counts as no conditions.
    if (!result.exitTime && result.conditions.empty())
        failPlain(pointer, "expected exitTime, conditions or both (a transition with neither would fire at once)");
    return result;
}

// Does not check the keys itself: which ones are allowed depends on the parameter's type, so
// comparison() does it once the parameter is found.
AnimatorCondition ControllerReader::condition(const json& value, const std::string& pointer) const {
    requireObject(value, pointer, "a condition object");
    AnimatorCondition result;
    const json* name = member(value, "parameter");
    bool found = false;
    for (std::size_t i = 0; name != nullptr && name->is_string() && i < m_parameters.size() && !found; ++i) {
        found = m_parameters[i].name == name->get_ref<const std::string&>();
        if (found) result.parameter = i;
    }
    if (!found) fail(child(pointer, "parameter"), "expected a declared parameter", name);
    comparison(value, pointer, m_parameters[result.parameter], result);
    return result;
}

// Fills in the mode and the one operand that fits the parameter's type. Triggers and bools are
// finished inside the switch; ints and floats only have their keys checked there and share the
// loop below.
void ControllerReader::comparison(const json& value, const std::string& pointer, const AnimatorParameter& parameter,
                                  AnimatorCondition& condition) const {
    const std::string what =
        "a condition on " + std::string(parameterTypeName(parameter.type)) + " " + inQuotes(parameter.name);
    switch (parameter.type) {
    case ParameterType::Trigger:
        allowKeys(value, pointer, {"parameter"}, what);
        condition.mode = ConditionMode::TriggerSet;
        return;
    case ParameterType::Bool: {
        allowKeys(value, pointer, {"parameter", "equals"}, what);
        const json* equals = member(value, "equals");
        if (equals == nullptr) fail(child(pointer, "equals"), "expected true or false", nullptr);
        condition.mode = ConditionMode::BoolEquals;
        condition.boolOperand = boolean(*equals, child(pointer, "equals"));
        return;
    }
    case ParameterType::Int:
        allowKeys(value, pointer, {"parameter", "greater", "less", "equals", "notEquals"}, what);
        break;
    // Leaves out equality for floats, so the loop below cannot meet "equals" or "notEquals" for
    // one.
    case ParameterType::Float: allowKeys(value, pointer, {"parameter", "greater", "less"}, what); break;
    }
    const std::pair<std::string_view, ConditionMode> modes[] = {{"greater", ConditionMode::Greater},
                                                                {"less", ConditionMode::Less},
                                                                {"equals", ConditionMode::Equals},
                                                                {"notEquals", ConditionMode::NotEquals}};
    bool seen = false;
    for (const auto& [key, mode] : modes) {
        const json* operand = member(value, key);
        if (operand == nullptr) continue;
        const std::string at = child(pointer, key);
        // {"greater": 1, "less": 5} fails at "less". A range is written as two conditions on the
        // same parameter, since all conditions of a transition must hold.
        if (seen) fail(at, "expected a single comparison per condition", operand);
        seen = true;
        condition.mode = mode;
        if (parameter.type == ParameterType::Int) condition.intOperand = integer(*operand, at);
        else condition.floatOperand = number(*operand, at);
    }
    // Reached with only "parameter" given, which is complete for a trigger but says nothing about
    // a number.
    if (!seen) {
        const char* keys =
            parameter.type == ParameterType::Int ? "greater, less, equals or notEquals" : "greater or less";
        failPlain(pointer, "expected " + std::string(keys) + " in " + what);
    }
}

// Required: a missing "default" fails like an unknown name, and the first state is not assumed in
// its place.
std::size_t ControllerReader::defaultState(const json& document) {
    return stateNamed(member(document, "default"), "/default");
}

} // namespace

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
    case ParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enumerators; the switch has no default case, so
    // compilers can warn when a new type is not handled.
    return "trigger";
}

// A linear search, at most 256 names long. The index stays good for the controller's life, so
// callers can look it up once and keep it.
std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) return i;
    }
    return std::nullopt;
}

std::size_t AnimatorController::requireParameter(std::string_view name, ParameterType type) const {
    const std::optional<std::size_t> index = findParameter(name);
    // A parameter of the right name but another type is refused as well. The message tells the two
    // cases apart, giving the type that was found, or "none".
    if (index && m_parameters[*index].type == type) return *index;
    std::string found = index ? "a " + std::string(parameterTypeName(m_parameters[*index].type)) : "none";
    // Points to the whole list, as a missing parameter has no entry of its own to name.
    throw ContentError(m_fileName, "/parameters",
                       "expected a " + std::string(parameterTypeName(type)) + " parameter named " + inQuotes(name) +
                           ", found " + found);
}

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return i;
    }
    return std::nullopt;
}

AnimatorController parseAnimatorController(const nlohmann::json& document, std::string_view fileName) {
    ControllerReader reader(fileName);
    AnimatorController controller;
    controller.m_fileName = std::string(fileName);
    reader.topLevel(document);
    controller.m_parameters = reader.parameters(document);
    controller.m_clips = reader.clips(document);
    // Has to come before states(), which takes the names as already checked and resolves
    // transitions against them.
    reader.collectStateNames(document);
    controller.m_states = reader.states(document);
    controller.m_anyState = reader.anyState(document);
    controller.m_defaultState = reader.defaultState(document);
    // Taken after clips(); before it the count would still be 0, and the event ids would not lie
    // below it.
    controller.m_eventCount = reader.eventCount();
    return controller;
}

} // namespace palisade
