/*
 * Checks how the store's location is derived: a table of XDG and home values goes through
 * dataDirFrom, and storeFile is checked on one directory. The values are passed as arguments, so
 * no test here has to change the process environment.
 */
#include "platform/store/store_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace palisade {
namespace {

TEST(StoreLocationTest, DataDirFollowsXdgDataHomeOrFallsBackToHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // An empty or relative XDG value counts as unset and home takes over. With neither usable the
    // result is nullopt rather than a relative path.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/palisade"},
        {nullptr, "/home/ann", "/home/ann/.local/share/palisade"},
        {"", "/home/ann", "/home/ann/.local/share/palisade"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/palisade"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {"/data", nullptr, "/data/palisade"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataDirFrom(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(StoreLocationTest, StoreFileSitsInTheDataDir) {
    EXPECT_EQ(storeFile("/home/ann/.local/share/palisade"), "/home/ann/.local/share/palisade/progress.db");
}

} // namespace
} // namespace palisade
