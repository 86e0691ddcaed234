// What an older version's flush journal holds, as the next start finds it: whole groups go into
// the store and the journal goes, a torn group and all after it are ignored, and a journal that
// is not one is moved aside untouched.
#include "platform/store/store_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "scratch_dir.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;
using namespace store_files;

using Values = std::vector<std::pair<std::string, std::int32_t>>;

// A store of the older version: the file with nothing folded into it yet, and its journal.
void leaveOldStore(const fs::path& file) {
    { ASSERT_NE(SqliteStore::open(file).store, nullptr); }
    writeBytes(withSuffix(file, ".flushes"), oldJournal());
}

// Offset of the last eight-byte word holding anything: the checksum that closes the last group.
std::size_t lastWord(const std::string& bytes) {
    const std::size_t last = bytes.find_last_not_of('\0');
    return last == std::string::npos ? 0 : last & ~std::size_t{7};
}

struct JournalCase {
    const char* name;
    std::function<void(const fs::path& journal)> spoil;
    Values expected; // -1 for a key that must read as never written
    const char* reason; // why the journal is moved aside, or "" when it is taken in
};

void PrintTo(const JournalCase& c, std::ostream* out) { *out << c.name; }

class OldFlushJournalTest : public ::testing::TestWithParam<JournalCase> {
protected:
    test::ScratchDir m_scratch{std::string("journal-") + GetParam().name};
    fs::path m_dir = m_scratch.path();
};

TEST_P(OldFlushJournalTest, TheNextStartTakesInWholeGroupsOnlyAndMovesAStrangeJournalAside) {
    const fs::path file = m_dir / "progress.db";
    const fs::path journal = withSuffix(file, ".flushes");
    leaveOldStore(file);
    GetParam().spoil(journal);
    const std::string spoilt = readBytes(journal);

    {
        StoreOpenResult opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        const std::string reason = GetParam().reason;
        ASSERT_EQ(opened.recovery.has_value(), !reason.empty());
        if (opened.recovery) {
            EXPECT_EQ(opened.recovery->original, journal);
            EXPECT_EQ(opened.recovery->reason, reason);
            EXPECT_EQ(readBytes(opened.recovery->movedTo), spoilt);
            EXPECT_NE(recoveryMessage(*opened.recovery).find(opened.recovery->movedTo.string()), std::string::npos);
        }
        for (const auto& [key, value] : GetParam().expected) EXPECT_EQ(opened.store->getInt(key, -1), value) << key;
        EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    }
    for (const auto& [key, value] : GetParam().expected)
        EXPECT_EQ(readRaw(file, key), value) << key << " was not taken into the file";

    // What was taken in is stale now: a value changed in the file alone is what the next start reads.
    execRaw(file, "INSERT OR REPLACE INTO progress(key, value) VALUES('Kills', 9)");
    StoreOpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_FALSE(again.recovery.has_value());
    EXPECT_EQ(again.store->getInt("Kills"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, OldFlushJournalTest,
    ::testing::Values(JournalCase{"Whole", [](const fs::path&) {}, {{"Kills", 2}, {"AP", 300}}, ""},
                      JournalCase{"LastGroupTorn",
                                  [](const fs::path& journal) {
                                      std::string bytes = readBytes(journal);
                                      bytes.replace(lastWord(bytes), 8, 8, '\0');
                                      writeBytes(journal, bytes);
                                  },
                                  {{"Kills", 1}, {"AP", 300}},
                                  ""},
                      JournalCase{"FirstGroupSpoilt",
                                  [](const fs::path& journal) {
                                      std::string bytes = readBytes(journal);
                                      bytes[32 + 24] ^= 0x40; // the first value of the first group
                                      writeBytes(journal, bytes);
                                  },
                                  {{"Kills", -1}, {"AP", -1}},
                                  ""},
                      JournalCase{"HeaderOfAnotherFile",
                                  [](const fs::path& journal) {
                                      std::string bytes = readBytes(journal);
                                      bytes.replace(0, 8, noise(8, 5));
                                      writeBytes(journal, bytes);
                                  },
                                  {{"Kills", -1}, {"AP", -1}},
                                  "not a flush journal"},
                      JournalCase{"UnknownVersion",
                                  [](const fs::path& journal) {
                                      std::string bytes = readBytes(journal);
                                      bytes[8] = 7;
                                      writeBytes(journal, bytes);
                                  },
                                  {{"Kills", -1}},
                                  "unknown flush journal version 7"},
                      JournalCase{"TooShort",
                                  [](const fs::path& journal) { fs::resize_file(journal, 10); },
                                  {{"Kills", -1}},
                                  "too short to be a flush journal"},
                      JournalCase{"Link",
                                  [](const fs::path& journal) {
                                      fs::remove(journal);
                                      fs::create_symlink(journal.parent_path() / "elsewhere", journal);
                                  },
                                  {{"Kills", -1}},
                                  "a symbolic link, not a file"}),
    [](const ::testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

// While another program holds the file the start is refused, and the journal waits for the
// next one, which takes it in.
TEST(OldFlushJournalLockedTest, AJournalFoundWhileTheFileIsLockedWaitsForTheNextStart) {
    const test::ScratchDir scratch("journal-locked");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "progress.db";
    leaveOldStore(file);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        StoreOpenResult opened = SqliteStore::open(file);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find("in use by another program"), std::string::npos) << opened.error;
        EXPECT_EQ(readBytes(withSuffix(file, ".flushes")), oldJournal());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    StoreOpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_EQ(again.store->getInt("Kills"), 2);
    EXPECT_EQ(again.store->getInt("AP"), 300);
    again.store.reset();
}

} // namespace
} // namespace palisade
