#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace palisade {

// Where the game's content folder is: the --content folder if given, else next to the
// binary, then the source tree it was built from, then the installed data folder.
std::optional<std::filesystem::path> locateContent(const std::string& override, const char* argv0);

} // namespace palisade
