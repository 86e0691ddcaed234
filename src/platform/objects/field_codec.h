#pragma once

// How each kind of set-up field is read from content. A codec checks the JSON when the
// content loads (`parse`, which throws ContentError naming the JSON pointer) and produces
// the value for a fresh copy of the object (`resolve`, which may look at the other objects
// of the same copy).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
    static bool parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_boolean()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        return j.get<bool>();
    }
};

template <> struct FieldCodec<int> : PlainCodec<int> {
    static constexpr const char* expected = "a whole number";
    static int parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_number_integer()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        // Past 2^63 the number is only held unsigned; reading it signed would wrap it to a negative.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) ctx.fail(ptr, "expected a whole number that fits 32 bits, found " + describeJson(j));
        return static_cast<int>(j.get<std::int64_t>());
    }
};

template <> struct FieldCodec<float> : PlainCodec<float> {
    static constexpr const char* expected = "a number";
    static float parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_number()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        const double v = j.get<double>();
        if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
            ctx.fail(ptr, "expected a number that fits a float, found " + describeJson(j));
        return static_cast<float>(v);
    }
};

template <> struct FieldCodec<std::string> : PlainCodec<std::string> {
    static constexpr const char* expected = "a string";
    static std::string parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_string()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        return j.get<std::string>();
    }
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
    static Vec2 parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() != 2)
            ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        return {parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1")};
    }
};

template <> struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static constexpr const char* expected = "a list of two or three numbers";
    static Vec3 parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        Vec3 v{parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1"), 0.0f};
        if (j.size() == 3) v.z = parseNumberAt(j[2], ctx, ptr + "/2");
        return v;
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static constexpr const char* expected = "a member name";
    static E parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        const auto& names = EnumNames<E>::list();
        if (j.is_string()) {
            for (const auto& [name, value] : names)
                if (j.get<std::string>() == name) return value;
        } else if (j.is_number_integer()) {
            for (const auto& [name, value] : names)
                if (j.get<std::int64_t>() == static_cast<std::int64_t>(value)) return value;
        }
        std::string choices;
        for (const auto& [name, value] : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
        ctx.fail(ptr, "expected one of " + choices + ", found " + describeJson(j));
    }
};

// An object of the same tree, by path: "Child/Grandchild", "../Sibling", "/Root/Child".
template <> struct FieldCodec<ObjectRef> {
    using Parsed = NodeRef;
    static constexpr const char* expected = "a path to an object";
    static NodeRef parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (j.is_null()) return NodeRef{};
        if (!j.is_string()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        return ctx.requestPath(j.get<std::string>(), ptr);
    }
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
    static const ObjectTemplate* parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        const ObjectTemplate* t = ctx.lookup().findTemplate(j.get<std::string>());
        if (!t)
            ctx.fail(ptr, std::string("expected ") + expected + " under content/templates, found " + describeJson(j));
        return t;
    }
};

// Every copy of an object copies its lists, so a list field past this is a fault, not a tuning.
constexpr std::size_t kMaxListField = 1024;

template <class T> struct FieldCodec<std::vector<T>> {
    using Parsed = std::vector<typename FieldCodec<T>::Parsed>;
    static constexpr const char* expected = "a list";
    static Parsed parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_array()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        if (j.size() > kMaxListField)
            ctx.fail(ptr, "expected a list of at most " + std::to_string(kMaxListField) + " items, found " +
                              std::to_string(j.size()));
        Parsed out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(FieldCodec<T>::parse(j[i], ctx, ptr + "/" + std::to_string(i)));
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
