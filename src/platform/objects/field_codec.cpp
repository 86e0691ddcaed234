/*
 * Turns the JSON of set-up fields into typed values, checking shape and range before anything is
 * converted. Each parse either returns a usable value or ends in ctx.fail, which receives the JSON
 * pointer of the offending item and a text saying what was expected and what was found. Plain
 * values come back finished, while object references come back as a NodeRef that the codec's
 * resolve step later turns into an object of one particular copy. The free functions do the JSON
 * reading for the templates in the header.
 */
#include "platform/objects/field_codec.h"

#include <nlohmann/json.hpp>

#include "platform/objects/class_builder.h"

namespace palisade {

namespace {
// Does not return, so callers read the value right after their type check without an else branch.
[[noreturn]] void refuse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, const char* expected) {
    ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
}
} // namespace

bool FieldCodec<bool>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_boolean()) refuse(j, ctx, ptr, expected);
    return j.get<bool>();
}

int FieldCodec<int>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    // The library counts signed and unsigned integers alike here, but not a number written with a
    // fraction: 3 passes, 3.0 is refused.
    if (!j.is_number_integer()) refuse(j, ctx, ptr, expected);
    // Past 2^63 the number is only held unsigned; reading it signed would wrap it to a negative.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.fail(ptr, "expected a whole number that fits 32 bits, found " + describeJson(j));
    // After the range check the value lies within int, so neither this read nor the cast can
    // change it.
    return static_cast<int>(j.get<std::int64_t>());
}

float FieldCodec<float>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_number()) refuse(j, ctx, ptr, expected);
    // Read as a double first, so that the range can be tested before narrowing: 1e39 is a valid
    // double but exceeds the largest float, about 3.4e38. The test is a negated <=, which also
    // refuses a NaN.
    const double v = j.get<double>();
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        ctx.fail(ptr, "expected a number that fits a float, found " + describeJson(j));
    return static_cast<float>(v);
}

std::string FieldCodec<std::string>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_string()) refuse(j, ctx, ptr, expected);
    return j.get<std::string>();
}

Vec2 FieldCodec<Vec2>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array() || j.size() != 2) refuse(j, ctx, ptr, expected);
    // The item's index is appended to the pointer, so a bad second number under "/size" is
    // reported at "/size/1".
    return {parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1")};
}

Vec3 FieldCodec<Vec3>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) refuse(j, ctx, ptr, expected);
    // With only two numbers given, z stays 0.
    Vec3 v{parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1"), 0.0f};
    if (j.size() == 3) v.z = parseNumberAt(j[2], ctx, ptr + "/2");
    return v;
}

std::int64_t parseMemberName(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr,
                             const std::vector<std::pair<const char*, std::int64_t>>& names) {
    // Text is matched whole and case-sensitively, and integers against the members' values; when
    // two members share a value, the number gives that same value either way. Other kinds of JSON
    // fall through to the error.
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) return value;
    } else if (j.is_number_integer()) {
        for (const auto& [name, value] : names)
            if (j.get<std::int64_t>() == value) return value;
    }
    std::string choices;
    // The separator goes before every name but the first, giving for example "Low, High".
    for (const auto& [name, value] : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
    ctx.fail(ptr, "expected one of " + choices + ", found " + describeJson(j));
}

std::optional<std::string> parsePathText(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr,
                                         const char* expected) {
    // A null becomes nullopt rather than an empty string, so callers can tell "no reference" from
    // a path that was given.
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) refuse(j, ctx, ptr, expected);
    return j.get<std::string>();
}

NodeRef FieldCodec<ObjectRef>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    const std::optional<std::string> path = parsePathText(j, ctx, ptr, expected);
    if (!path) return NodeRef{};
    return ctx.requestPath(*path, ptr);
}

const ObjectTemplate* FieldCodec<const ObjectTemplate*>::parse(const nlohmann::json& j, ParseContext& ctx,
                                                               const std::string& ptr) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) refuse(j, ctx, ptr, expected);
    // The template is looked up while parsing, so an unknown name fails at load and not when a
    // copy is made.
    const ObjectTemplate* t = ctx.lookup().findTemplate(j.get<std::string>());
    if (!t) ctx.fail(ptr, std::string("expected ") + expected + " under content/templates, found " + describeJson(j));
    return t;
}

std::size_t parseListSize(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, const char* expected) {
    if (!j.is_array()) refuse(j, ctx, ptr, expected);
    if (j.size() > kMaxListField)
        ctx.fail(ptr, "expected a list of at most " + std::to_string(kMaxListField) + " items, found " +
                          std::to_string(j.size()));
    return j.size();
}

const nlohmann::json& listItem(const nlohmann::json& list, std::size_t i) { return list[i]; }

void refuseEmpty(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, const char* expected) {
    // Refuses a null field and null items directly inside a list; an empty list passes, and lists
    // nested deeper are not searched.
    const std::string refused = std::string("expected ") + expected + " (this field may not be empty), found null";
    if (j.is_null()) ctx.fail(ptr, refused);
    if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i)
            if (j[i].is_null()) ctx.fail(ptr + "/" + std::to_string(i), refused);
}

} // namespace palisade
