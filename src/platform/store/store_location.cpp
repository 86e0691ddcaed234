#include "platform/store/store_location.h"

#include <cstdlib>

namespace palisade {

namespace {

// A relative base would make the store move with the working folder, which is what the XDG
// rules forbid; such a value is ignored like an unset one.
bool usableBase(const char* value) { return value != nullptr && std::filesystem::path(value).is_absolute(); }

} // namespace

std::optional<std::filesystem::path> dataDirFrom(const char* xdgDataHome, const char* home) {
    if (usableBase(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "palisade";
    if (usableBase(home)) return std::filesystem::path(home) / ".local" / "share" / "palisade";
    return std::nullopt;
}

std::optional<std::filesystem::path> defaultDataDir() {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return dataDir / "progress.db"; }

} // namespace palisade
