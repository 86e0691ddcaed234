#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace palisade {

// What a full check of the content found, kept in the data folder so that the next start of the
// same build on the same bytes can skip what only checks and build each scene when it is first
// opened. It vouches for nothing else: a different build, a changed byte or a damaged record
// means a full check again, and the record is written anew after it.
struct ContentVerdict {
    std::string build; // thisBuild() of the program that checked
    std::string content; // ContentFiles::digest() of the bytes it checked
    std::vector<std::string> sceneNames; // of the build list, index 0 first
};

// The record's file in a data folder.
std::filesystem::path contentVerdictFile(const std::filesystem::path& dataDir);

// The record in `file` if it is whole and was written by this build for content with this
// digest; nothing otherwise (missing, damaged, another build's, other bytes).
std::optional<ContentVerdict> readContentVerdict(const std::filesystem::path& file, const std::string& build,
                                                 const std::string& digest);

// Writes the record whole or not at all (a temporary file renamed over the old); false if the
// folder refused it, which costs only the next start its speed.
bool writeContentVerdict(const std::filesystem::path& file, const ContentVerdict& verdict);

// What tells this build of the program from any other: the linker's build id of the running
// executable, or PALISADE_BUILD where there is none (the page sets it to its build's digest).
// Empty when neither is known; then no record is written or trusted.
std::string thisBuild();

} // namespace palisade
