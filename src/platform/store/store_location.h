#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace palisade {

// Where the game keeps its data when no folder is given: $XDG_DATA_HOME/palisade, or
// $HOME/.local/share/palisade when XDG_DATA_HOME is unset, empty or relative. Empty when HOME
// is unusable too, so the caller has to ask for a folder instead.
std::optional<std::filesystem::path> defaultDataDir();

// The same choice made from given variable values (null when unset); what defaultDataDir() uses.
std::optional<std::filesystem::path> dataDirFrom(const char* xdgDataHome, const char* home);

// The progress store's file inside a data folder.
std::filesystem::path storeFile(const std::filesystem::path& dataDir);

} // namespace palisade
