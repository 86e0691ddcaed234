/*
 * Checks when a saved record of a full content check may stand in for that check at the next
 * start, and when it must be ignored. ContentFiles::read takes the folder's bytes and their
 * digest, and a ContentLibrary built from them puts off its scenes if the verdict passed in
 * carries the same digest, or checks everything if it does not. The first tests follow that path
 * from the folder to an opened scene. The later ones cover what it rests on: checks that use the
 * bytes already read, a digest that follows content alone, and a record file that is refused once
 * altered.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "core/troop_table.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/content_verdict.h"
#include "platform/engine_fixture.h"

namespace palisade::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exact, which matters because the tests edit and compare them. A file
// that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next read sees the whole text. Truncating drops whatever a longer earlier version left
    // behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A menu and two battles on one layout: enough for a start that opens one of three.
class DeferredScenesTest : public ::testing::Test {
protected:
    DeferredScenesTest() {
        dir.write("scenes/layout.json", R"({"objects": [{"name": "Field"}]})");
        dir.write("scenes/a.json", R"({"name": "a", "base": "layout.json", "objects": [{"name": "A"}]})");
        dir.write("scenes/b.json", R"({"name": "b", "base": "layout.json", "objects": [{"name": "B"}]})");
        // The order here sets the scene indexes the tests use: empty is 0, a is 1, b is 2, and 3
        // is past the end. ContentDir's constructor has already written empty.json.
        dir.writeBuildList({"empty.json", "a.json", "b.json"});
    }
    // What a full check of the folder as it stands would leave in the data folder.
    ContentVerdict fullCheck() const {
        const ContentLibrary full(testTypes(), dir.root());
        // EXPECT is needed here because ASSERT returns without a value and would not compile in a
        // function that returns a verdict.
        EXPECT_TRUE(full.checkedInFull());
        return ContentVerdict{"test build", full.digest(), full.sceneNames()};
    }
    ContentDir dir;
};

TEST_F(DeferredScenesTest, ATrustedStartBuildsOnlyTheScenesItOpensAndBuildsThemTheSame) {
    const ContentVerdict verdict = fullCheck();
    const ContentLibrary full(testTypes(), dir.root());
    // The folder is unchanged since fullCheck ran, so the digest of these bytes matches the one in
    // the verdict and the scenes are left unbuilt.
    const ContentLibrary trusted(testTypes(), ContentFiles::read(dir.root()), &verdict);
    EXPECT_FALSE(trusted.checkedInFull());
    EXPECT_EQ(trusted.scenesBuilt(), 0u);
    EXPECT_EQ(trusted.sceneNames(), full.sceneNames());

    ASSERT_NE(trusted.scene(2), nullptr);
    EXPECT_EQ(trusted.scenesBuilt(), 1u);
    // Compares addresses, not contents: a second call must hand back the same object. The count on
    // the next line must therefore stay at 1.
    EXPECT_EQ(trusted.scene(2), trusted.scene(2)) << "a scene is built once";
    EXPECT_EQ(trusted.scenesBuilt(), 1u);
    EXPECT_EQ(trusted.scene(2)->name, "b");
    std::vector<std::string> names, fullNames;
    // Names are gathered in node order, so a deferred build that ordered its objects differently
    // would fail as well as one that lost some.
    for (const ObjectNode& n : trusted.scene(2)->nodes) names.push_back(n.name);
    for (const ObjectNode& n : full.scene(2)->nodes) fullNames.push_back(n.name);
    EXPECT_EQ(names, fullNames);
    // One past the last index gives null instead of throwing.
    EXPECT_EQ(trusted.scene(3), nullptr);
}

// The verdict vouches for the bytes read at start and for nothing else: a file changed after it
// was written means a full check, which refuses a fault in a scene the run would never open.
TEST_F(DeferredScenesTest, ChangedBytesAreCheckedInFullDespiteTheVerdict) {
    // Must come before the write below, since fullCheck loads the whole folder and would itself
    // throw on the broken scene.
    const ContentVerdict verdict = fullCheck();
    dir.write("scenes/b.json", R"({"name": "b", "objects": [{"name": "B", "components": [{"type": "Cannon"}]}]})");
    try {
        ContentLibrary library(testTypes(), ContentFiles::read(dir.root()), &verdict);
        // FAIL records the failure and returns from the test; it is not a ContentError, so the
        // handler below does not swallow it.
        FAIL() << "the broken scene was not refused";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("content/scenes/b.json: /objects/0/components/0/type"));
    }

    // Even a forged verdict for the broken bytes only defers the refusal to the scene's opening.
    const ContentFiles broken = ContentFiles::read(dir.root());
    // The digest is that of the broken bytes, so it matches when the folder is read again on the
    // next line. The scene names come from the earlier sound check.
    const ContentVerdict forged{"test build", broken.digest(), verdict.sceneNames};
    const ContentLibrary library(testTypes(), ContentFiles::read(dir.root()), &forged);
    // Scene a still opens although b is broken, which shows that the fault belongs to the one
    // scene and not to the library.
    EXPECT_NE(library.scene(1), nullptr);
    try {
        library.scene(2);
        FAIL() << "the broken scene was built";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("content/scenes/b.json: /objects/0/components/0/type"));
    }
}

// The start reads the content's bytes once, and every check reads those bytes rather than the
// disk: a file changed between the reading and a check can neither pass the check in a form the
// verdict does not cover, nor fail it in a form that was never read.
TEST(ContentFilesTest, EveryCheckReadsTheBytesReadAtStartAndNeverTheDiskAgain) {
    // Runs the three stages in turn on one set of bytes. The null verdict forces a full check, and
    // the first stage to find a fault ends the call with its ContentError.
    const auto fullCheck = [](const ContentFiles& files) {
        const ContentLibrary library(testTypes(), files, nullptr);
        checkAssets(library);
        checkTroopPrices(library.files());
    };
    // In each case good and broken differ by a single fault, and refusal is the place the error
    // must name. The sprite row "ab", for example, uses a letter b that the ink palette does not
    // define.
    const struct {
        const char* what;
        const char* file;
        const char* good;
        const char* broken;
        const char* refusal;
    } cases[] = {
        {"a scene, parsed on a helper thread", "scenes/b.json", R"({"name": "b", "objects": [{"name": "B"}]})",
         R"({"name": "b", "objects": [{"name": "B", "components": [{"type": "Cannon"}]}]})",
         "content/scenes/b.json: /objects/0/components/0/type"},
        {"a sprite's pixels", "sprites/a.json", R"({"dot": {"rows": ["a"], "palette": "ink"}})",
         R"({"dot": {"rows": ["ab"], "palette": "ink"}})", "content/sprites/a.json: /dot/rows/0"},
        {"a palette", "palettes/p.json", R"({"ink": {".": "transparent", "a": "#ff0000"}})",
         R"({"ink": {".": "transparent", "a": "red"}})", "content/palettes/p.json: /ink/a"},
        {"a troop's price", "scenes/hud.json",
         R"({"overrides": [{"object": "/B", "component": "TroopPrice", "fields": {"troop": "Armoured", "cost": 15}}]})",
         R"({"overrides": [{"object": "/B", "component": "TroopPrice", "fields": {"troop": "Armoured", "cost": 14}}]})",
         "content/scenes/hud.json: /overrides/0/fields/cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps one case's broken file out of the next. The files
        // written below are sound and fit together: the sprite names the ink palette, and the
        // price override points at object B.
        ContentDir dir;
        dir.write("scenes/b.json", R"({"name": "b", "objects": [{"name": "B"}]})");
        dir.writeBuildList({"empty.json", "b.json"});
        dir.write("palettes/p.json", R"({"ink": {".": "transparent", "a": "#ff0000"}})");
        dir.write("sprites/a.json", R"({"dot": {"rows": ["a"], "palette": "ink"}})");

        // First direction: the broken form is read and the disk is then mended, so a check that
        // went back to the disk would wrongly pass.
        dir.write(c.file, c.broken);
        const ContentFiles brokenWhenRead = ContentFiles::read(dir.root());
        dir.write(c.file, c.good);
        try {
            fullCheck(brokenWhenRead);
            // ADD_FAILURE does not return, so the second direction and the remaining cases still
            // run.
            ADD_FAILURE() << "the bytes read were not the ones checked";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.refusal));
        }

        // Second direction: the disk holds the good form at this point, and is broken only after
        // the reading.
        const ContentFiles goodWhenRead = ContentFiles::read(dir.root());
        dir.write(c.file, c.broken);
        EXPECT_NO_THROW(fullCheck(goodWhenRead)) << "a file broken after it was read is not this start's";
        EXPECT_EQ(ContentLibrary(testTypes(), goodWhenRead, nullptr).digest(), goodWhenRead.digest());
    }
}

TEST(ContentFilesTest, TheDigestChangesWithAnyByteOrNameAndWithNothingElse) {
    ContentDir dir;
    const std::string digest = ContentFiles::read(dir.root()).digest();
    EXPECT_EQ(ContentFiles::read(dir.root()).digest(), digest);
    const std::string scene = readText(dir.root() / "scenes/empty.json");
    std::string oneByte = scene;
    // Overwrites a byte in place, so the length stays the same and a digest that looked only at
    // sizes would be caught.
    oneByte[oneByte.size() - 2] = ' ';
    dir.write("scenes/empty.json", oneByte);
    EXPECT_NE(ContentFiles::read(dir.root()).digest(), digest) << "one byte changed";
    dir.write("scenes/empty.json", scene);
    EXPECT_EQ(ContentFiles::read(dir.root()).digest(), digest) << "the same bytes again";
    fs::rename(dir.root() / "scenes/empty.json", dir.root() / "scenes/empty2.json");
    EXPECT_NE(ContentFiles::read(dir.root()).digest(), digest) << "a file renamed";
    // The old name has to be restored first, or the digest would still differ for that reason and
    // the check on notes.txt would fail.
    fs::rename(dir.root() / "scenes/empty2.json", dir.root() / "scenes/empty.json");
    dir.write("notes.txt", "not content");
    EXPECT_EQ(ContentFiles::read(dir.root()).digest(), digest) << "a file that is not content";
}

// A record is trusted only whole, for this build and these bytes; anything else reads as none.
TEST(ContentVerdictTest, OnlyAWholeRecordForThisBuildAndTheseBytesIsTrusted) {
    ContentDir dir;
    // The record lies beside the content folder, not in it, so it is no part of what is digested.
    const fs::path file = dir.root().parent_path() / "content-check.json";
    const ContentVerdict verdict{"build-1", "00112233aabbccdd", {"main menu", "Mission 1"}};
    ASSERT_TRUE(writeContentVerdict(file, verdict));
    const std::string whole = readText(file);
    const auto read = readContentVerdict(file, "build-1", "00112233aabbccdd");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sceneNames, verdict.sceneNames);

    // Returns a copy of the sound record with the first match replaced. If the text is not found,
    // the failure is recorded and the copy comes back unchanged, as replace would throw on that
    // position.
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Here build and digest are what the reader asks for, while text is what the file holds. The
    // entry that is not JSON gives its length, 9, because it begins with a zero byte that would
    // otherwise end the string at once.
    const struct {
        const char* what;
        std::string text, build, digest;
    } refused[] = {
        {"another build's", whole, "build-2", "00112233aabbccdd"},
        {"for other bytes", whole, "build-1", "00112233aabbccde"},
        {"cut short", whole.substr(0, whole.size() / 2), "build-1", "00112233aabbccdd"},
        {"a scene name changed", edited("Mission 1", "Mission 2"), "build-1", "00112233aabbccdd"},
        {"its sum changed", edited("\"sum\": \"", "\"sum\": \"0"), "build-1", "00112233aabbccdd"},
        {"its sum gone", edited("\"sum\"", "\"summ\""), "build-1", "00112233aabbccdd"},
        {"not JSON", std::string("\x00\x01garbage", 9), "build-1", "00112233aabbccdd"},
        {"empty", "", "build-1", "00112233aabbccdd"},
        {"a build that cannot tell itself apart", whole, "", "00112233aabbccdd"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        writeText(file, r.text);
        EXPECT_FALSE(readContentVerdict(file, r.build, r.digest).has_value());
    }
    fs::remove(file);
    EXPECT_FALSE(readContentVerdict(file, "build-1", "00112233aabbccdd").has_value()) << "missing";
    EXPECT_FALSE(thisBuild().empty()) << "the linker's build id of this test program";
}

} // namespace
} // namespace palisade::test
