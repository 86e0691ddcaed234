/*
 * Picks the content folder by testing candidates in a fixed order for two marker files, except
 * that an explicit override is tested alone, so a mistyped one gives nullopt instead of silently
 * loading other content.
 */
#include "app/content_locator.h"

#include <system_error>
#include <vector>

namespace palisade {

namespace fs = std::filesystem;

namespace {

bool looksLikeContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "build.json", ec) && fs::is_regular_file(dir / "layers.json", ec);
}

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    // This link names the real binary even when it was started through a symlink; argv0 is used
    // where the link cannot be read.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

} // namespace

std::optional<fs::path> locateContent(const std::string& override, const char* argv0) {
    if (!override.empty()) {
        if (looksLikeContent(override)) return fs::path(override);
        return std::nullopt;
    }
    const fs::path bin = executableDir(argv0);
    std::vector<fs::path> candidates = {bin / "content", bin / ".." / "share" / "palisade" / "content",
                                        fs::path(PALISADE_SOURCE_CONTENT_DIR),
                                        fs::path(PALISADE_INSTALLED_CONTENT_DIR)};
    for (const fs::path& dir : candidates)
        if (looksLikeContent(dir)) return fs::weakly_canonical(dir);
    return std::nullopt;
}

} // namespace palisade
