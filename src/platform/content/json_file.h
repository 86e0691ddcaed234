#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace palisade {

// Past these a content file is refused: no game file comes near them, and each stands between a
// typo and a stack overflow or a start-up that never ends.
constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kMaxJsonFileBytes = 16u * 1024u * 1024u;
// The refusal of a file of `bytes` bytes, past kMaxJsonFileBytes.
std::string tooLargeProblem(std::uint64_t bytes);

class ContentFiles;

// Reads a JSON file; a missing or malformed file is a ContentError naming it.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName);
// Parses `file` from the bytes read at start, never from the disk; a file that was not read
// there, or is malformed, is a ContentError naming it.
nlohmann::json parseContentFile(const ContentFiles& files, const std::filesystem::path& file,
                                const std::string& displayName);
// The same for a file's bytes already read.
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName);

// How a content file is named in errors: relative to the content root's parent
// ("content/scenes/mission_01.json").
std::string contentDisplayName(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
// The *.json files of a folder, sorted by name; none when the folder is missing.
std::vector<std::filesystem::path> jsonFilesOf(const std::filesystem::path& dir);

// What a value is, for "found ..." in messages: "a string (\"abc\")", "a number (3)", ...
std::string describeJson(const nlohmann::json& j);

// A key of an object that the reader does not know, and what to say of it: "expected one of
// the keys a, b, c, found \"d\"" (with `noun` in place of "keys").
struct UnknownKey {
    std::string key;
    std::string expected;
};
// The first key of `object` that is not among `allowed`; nothing when every key is.
std::optional<UnknownKey> findUnknownKey(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                                         std::string_view noun = "keys");
// A number as messages write it, in as few digits as say it: "0.5", "1000", "1e+06".
std::string numberText(double value);
// "a, b, c", for messages that list what may stand somewhere.
std::string joinNames(std::initializer_list<std::string_view> names);

// "/objects/3/components/0" style pointers, escaped the JSON-pointer way.
std::string pointerJoin(const std::string& base, const std::string& key);
std::string pointerJoin(const std::string& base, std::size_t index);

} // namespace palisade
