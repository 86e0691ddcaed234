// What a run that ended without folding its flush journal leaves, as the next start finds it:
// whole groups go into the store, a torn group and all after it are ignored, and a journal that
// is not ours is moved aside untouched.
#include "platform/store/store_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;
using namespace store_files;

using Values = std::vector<std::pair<std::string, std::int32_t>>;

// Flushes `writes` one by one in a child that then ends without closing the store, as a killed
// game would: every group stays in the journal, none folded.
void flushAndVanish(const fs::path& file, const Values& writes) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoreOpenResult opened = SqliteStore::open(file);
        if (opened.store == nullptr) ::_exit(2);
        for (const auto& [key, value] : writes) {
            opened.store->setInt(key, value);
            if (!opened.store->flush()) ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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

class FlushJournalTest : public ::testing::TestWithParam<JournalCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("palisade-journal-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(FlushJournalTest, TheNextStartTakesInWholeGroupsOnlyAndMovesAStrangeJournalAside) {
    const fs::path file = dir_ / "progress.db";
    const fs::path journal = withSuffix(file, ".flushes");
    flushAndVanish(file, {{"Kills", 1}, {"AP", 300}, {"Kills", 2}});
    ASSERT_EQ(readRaw(file, "Kills"), -1) << "the child folded its journal";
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
        for (const auto& [key, value] : GetParam().expected) {
            EXPECT_EQ(opened.store->getInt(key, -1), value) << key;
            EXPECT_EQ(readRaw(file, key), value) << key << " was not folded into the file";
        }
    }

    // What was taken in is stale now: a value changed in the file alone is what the next start reads.
    execRaw(file, "INSERT OR REPLACE INTO progress(key, value) VALUES('Kills', 9)");
    StoreOpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_FALSE(again.recovery.has_value());
    EXPECT_EQ(again.store->getInt("Kills"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, FlushJournalTest,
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

// While another program holds the file no fold gets through, at the start or at the close: the
// groups found at the start stay, the new ones follow them, and the next start takes in both.
TEST(FlushJournalLockedTest, GroupsAddedAfterThoseFoundAtTheStartAreTakenInLater) {
    const fs::path dir = fs::temp_directory_path() / ("palisade-journal-locked-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.db";
    flushAndVanish(file, {{"Kills", 1}, {"AP", 300}});
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        StoreOpenResult opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_EQ(opened.store->getInt("AP"), 300);
        opened.store->setInt("Kills", 3);
        EXPECT_TRUE(opened.store->flush());
        opened.store.reset();
        EXPECT_EQ(readRaw(file, "Kills"), -1);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    StoreOpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_EQ(again.store->getInt("Kills"), 3);
    EXPECT_EQ(again.store->getInt("AP"), 300);
    again.store.reset();
    fs::remove_all(dir);
}

} // namespace
} // namespace palisade
