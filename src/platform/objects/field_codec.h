#pragma once

// How each kind of set-up field is read from content. A codec checks the JSON when the
// content loads (`parse`, which throws ContentError naming the JSON pointer) and produces
// the value for a fresh copy of the object (`resolve`, which may look at the other objects
// of the same copy). Every component's file includes this header, so it sees only the JSON
// library's forward declarations: whatever reads a JSON value is out of line, in
// field_codec.cpp, and the templates below reach the value only through those calls.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/parse_context.h"
#include "platform/math.h"
#include "platform/objects/object_ref.h"
#include "platform/objects/object_template.h"

namespace palisade {

class GameObject;

std::string describeJson(const nlohmann::json& j); // "a string (\"abc\")", "a number (3)", ...

template <class T, class Enable = void> struct FieldCodec; // a field type without a codec fails to compile

// Names of an enumeration's members, for content that writes them as text.
template <class E> struct EnumNames; // specialise with: static const std::vector<std::pair<const char*, E>>& list();

template <class T> struct PlainCodec {
    using Parsed = T;
    static T resolve(const Parsed& p, const InstanceContext&) { return p; }
};

template <> struct FieldCodec<bool> : PlainCodec<bool> {
    static constexpr const char* expected = "true or false";
    static bool parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

template <> struct FieldCodec<int> : PlainCodec<int> {
    static constexpr const char* expected = "a whole number";
    static int parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

template <> struct FieldCodec<float> : PlainCodec<float> {
    static constexpr const char* expected = "a number";
    static float parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

template <> struct FieldCodec<std::string> : PlainCodec<std::string> {
    static constexpr const char* expected = "a string";
    static std::string parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

float parseNumberAt(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);

// How far from the origin a position or offset may lie, and how large a size or scale may be: in
// world units for objects and colliders (the battlefield is some twenty across), in canvas pixels
// for the HUD (1280 by 720). A value past these is a slip or an attack, and would leave the
// physics no precision to work with.
constexpr float kMaxWorldExtent = 1000.0f;
constexpr float kMaxCanvasExtent = 10000.0f;

// Refuses a list of numbers (already read as a Vec2 or Vec3) with one outside [low, high].
void refuseOutside(const nlohmann::json& list, ParseContext& ctx, const std::string& ptr, float low, float high);

template <> struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static constexpr const char* expected = "a list of two numbers";
    static Vec2 parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

template <> struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static constexpr const char* expected = "a list of two or three numbers";
    static Vec3 parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

// The member of `names` that the JSON names, by name or by number; refuses anything else,
// listing the names. An enumeration's codec passes its members as numbers.
std::int64_t parseMemberName(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr,
                             const std::vector<std::pair<const char*, std::int64_t>>& names);

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static constexpr const char* expected = "a member name";
    static E parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        std::vector<std::pair<const char*, std::int64_t>> names;
        for (const auto& [name, value] : EnumNames<E>::list())
            names.emplace_back(name, static_cast<std::int64_t>(value));
        return static_cast<E>(parseMemberName(j, ctx, ptr, names));
    }
};

// The path a reference field gives, or nothing for a null; refuses anything but a string.
std::optional<std::string> parsePathText(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr,
                                         const char* expected);

// An object of the same tree, by path: "Child/Grandchild", "../Sibling", "/Root/Child".
template <> struct FieldCodec<ObjectRef> {
    using Parsed = NodeRef;
    static constexpr const char* expected = "a path to an object";
    static NodeRef parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
    static ObjectRef resolve(const NodeRef& p, const InstanceContext& ic) {
        int i = *p.index;
        return i < 0 ? ObjectRef() : ObjectRef(ic.objects[static_cast<std::size_t>(i)]);
    }
};

// A component on an object of the same tree, by the object's path.
template <class T> struct FieldCodec<Ref<T>> {
    using Parsed = NodeRef;
    static constexpr const char* expected = "a path to an object";
    static NodeRef parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
    static Ref<T> resolve(const NodeRef& p, const InstanceContext& ic);
};

// An object template, by name.
template <> struct FieldCodec<const ObjectTemplate*> : PlainCodec<const ObjectTemplate*> {
    static constexpr const char* expected = "the name of an object template";
    static const ObjectTemplate* parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

// Every copy of an object copies its lists, so a list field past this is a fault, not a tuning.
constexpr std::size_t kMaxListField = 1024;

// How many items a list field holds; refuses anything but a list of at most kMaxListField.
std::size_t parseListSize(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, const char* expected);
// Item `i` of a list that parseListSize accepted.
const nlohmann::json& listItem(const nlohmann::json& list, std::size_t i);

template <class T> struct FieldCodec<std::vector<T>> {
    using Parsed = std::vector<typename FieldCodec<T>::Parsed>;
    static constexpr const char* expected = "a list";
    static Parsed parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        const std::size_t size = parseListSize(j, ctx, ptr, expected);
        Parsed out;
        out.reserve(size);
        for (std::size_t i = 0; i < size; ++i)
            out.push_back(FieldCodec<T>::parse(listItem(j, i), ctx, ptr + "/" + std::to_string(i)));
        return out;
    }
    static std::vector<T> resolve(const Parsed& p, const InstanceContext& ic) {
        std::vector<T> out;
        out.reserve(p.size());
        for (const auto& item : p) out.push_back(FieldCodec<T>::resolve(item, ic));
        return out;
    }
};

} // namespace palisade
