#include "platform/content/document_prefetch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "scratch_dir.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;

// Files parsed ahead come back as a parse in turn would have left them: the document, or the
// fault naming the file; each once, and nothing for a file that was not parsed ahead.
TEST(DocumentPrefetchTest, HandsOverEachFileOnceWithTheFaultItsReadingRaised) {
    const test::ScratchDir scratch("prefetch");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "good.json") << R"({"name": "good", "objects": []})";
    std::ofstream(dir / "broken.json") << R"({"name": )";
    std::vector<std::pair<fs::path, std::string>> files;
    for (int i = 0; i < 12; ++i) files.emplace_back(dir / "good.json", "content/scenes/good.json");
    files.emplace_back(dir / "broken.json", "content/scenes/broken.json");
    files.emplace_back(dir / "missing.json", "content/scenes/missing.json");
    const ContentFiles bytes = ContentFiles::read(dir);
    {
        DocumentPrefetch prefetch;
        prefetch.start(bytes, files);
        const auto good = prefetch.take(dir / "." / "good.json");
        ASSERT_TRUE(good.has_value());
        EXPECT_EQ((*good)["name"], "good");
        EXPECT_FALSE(prefetch.take(dir / "good.json").has_value()) << "handed over once";
        for (const char* name : {"broken.json", "missing.json"}) {
            SCOPED_TRACE(name);
            try {
                prefetch.take(dir / name);
                ADD_FAILURE() << "no fault";
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("content/scenes/") + name), std::string::npos)
                    << e.what();
            }
        }
        EXPECT_FALSE(prefetch.take(dir / "other.json").has_value());
    }
}

} // namespace
} // namespace palisade
