#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace palisade {

// The start-up checks of the tuning tables read content the loader has already accepted, but
// they walk it by name and must not throw on a member that is missing or of another type.

// `j[name]`, or null when `j` is no object or has no such member.
inline const nlohmann::json& memberOf(const nlohmann::json& j, const char* name) {
    static const nlohmann::json kMissing;
    return j.is_object() && j.contains(name) ? j[name] : kMissing;
}

// `j[name]` when it is a string, or "".
inline std::string stringOf(const nlohmann::json& j, const char* name) {
    const nlohmann::json& value = memberOf(j, name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace palisade
