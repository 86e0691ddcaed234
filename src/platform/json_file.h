#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace palisade {

// Reads a JSON file; a missing or malformed file is a ContentError naming it.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName);

// "/objects/3/components/0" style pointers, escaped the JSON-pointer way.
std::string pointerJoin(const std::string& base, const std::string& key);
std::string pointerJoin(const std::string& base, std::size_t index);

} // namespace palisade
