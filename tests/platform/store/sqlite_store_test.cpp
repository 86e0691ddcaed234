/*
 * Exercises SqliteStore against real files in a scratch folder, from plain round trips to locked,
 * damaged and tampered files. A test typically brings a file into some state, opens the store on
 * it, writes and flushes, then closes that store and reopens the file to see what reached the
 * disk. The fixture's openClean doubles as a check, since it fails the test if the open reports an
 * error or a recovery. Order matters throughout: a store must be destroyed before its file is
 * opened again, because an open store refuses a second one. Parameterised suites repeat the same
 * body over journal modes, kinds of damage and kinds of tampering.
 */
#include "platform/store/sqlite_store.h"

#include "platform/store/store_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch_dir.h"
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace palisade {
namespace {

namespace fs = std::filesystem;

using namespace store_files;

// Takes the write lock on the store file the way another program would, if it can, and holds it
// until destroyed. A store open under the write-ahead log keeps the file to itself.
class OtherWriter {
public:
    explicit OtherWriter(const fs::path& file) {
        // sqlite3_open does not read the file or lock it yet, so it succeeds even while a store
        // has the file to itself. The lock is first asked for by the BEGIN below.
        EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
        // BEGIN IMMEDIATE asks for the write lock at once instead of at the first write. No busy
        // timeout is set on this connection, so a lock held elsewhere makes it fail immediately
        // and m_holds becomes false.
        m_holds = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool holds() const { return m_holds; }
    ~OtherWriter() {
        // If the lock was refused there is no transaction to roll back; SQLite then returns an
        // error, which is ignored, so the same two calls serve both outcomes.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    // A copy would share m_db, and both destructors would close the same connection.
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    sqlite3* m_db = nullptr;
    bool m_holds = false;
};

// Flushes `writes` one by one in a child that then ends without closing the store, as a killed
// game would: every commit stays in the log, none gathered into the file.
void flushAndVanish(const fs::path& file, const std::vector<std::pair<std::string, std::int32_t>>& writes) {
    // The store is opened only after the fork, inside the child, because an SQLite connection must
    // not be carried from one process into another.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoreOpenResult opened = SqliteStore::open(file);
        // _exit runs no destructors, so the store is never closed, and the child does not go on to
        // run the parent's remaining tests. The codes tell the failures apart: 2 for an open that
        // failed, 3 for a flush.
        if (opened.store == nullptr) ::_exit(2);
        for (const auto& [key, value] : writes) {
            opened.store->setInt(key, value);
            if (!opened.store->flush()) ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A failed ASSERT returns only from this helper, not from the test that called it. The printed
    // status is the raw one: on Linux, exit code 3 shows as 768, which is 3 times 256.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A real store with a few values, closed so everything sits in the main file.
void makeStore(const fs::path& file) {
    StoreOpenResult opened = SqliteStore::open(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    // Keys lvl1completed to lvl32completed hold 1 to 32, which with Kills makes 33 rows.
    for (int i = 1; i <= 32; ++i) opened.store->setInt("lvl" + std::to_string(i) + "completed", i);
    // The TextValue and ValueBeyond32Bits cases alter this row by its key, so it has to be here.
    opened.store->setInt("Kills", 120);
    // The store is closed when `opened` goes out of scope at the end of this function; callers may
    // change the file only after that.
    ASSERT_TRUE(opened.store->flush());
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> openClean(const fs::path& file) {
        StoreOpenResult opened = SqliteStore::open(file);
        EXPECT_EQ(opened.error, "");
        // The message after << is evaluated only when the expectation fails, that is, only when
        // there is a recovery to dereference.
        EXPECT_FALSE(opened.recovery.has_value()) << recoveryMessage(*opened.recovery);
        // The store is a member of a local, which is not moved implicitly on return, and a
        // unique_ptr cannot be copied. It may be null, since the expectations above do not stop
        // the test, so callers check it.
        return std::move(opened.store);
    }

    // Members are initialised in the order they are declared, so m_scratch has to stay ahead of
    // m_dir and m_file, which are built from its path.
    test::ScratchDir m_scratch{std::string("store-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    fs::path m_dir = m_scratch.path();
    fs::path m_file = m_dir / "progress.db";
};

TEST_F(SqliteStoreTest, ValuesRoundTripThroughReopenWithAwkwardKeysAndExtremes) {
    struct Case {
        std::string key;
        std::int32_t value;
    };
    // The keys with quotes, semicolons and SQL text would break a statement that had the key
    // pasted into it. The empty key is an ordinary key too, and the two limits show that no value
    // is reserved as a marker for "missing".
    const std::vector<Case> cases = {
        {"Kills", 1},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"minus one", -1},
        {"zero", 0},
        {"it's", 5},
        {"x'); DROP TABLE progress; --", 6},
        {"semi;colon", 7},
        {"\"quoted\"", 8},
        {"", 9},
        {"h\xc3\xa4user", 10},
    };
    // None of the three folders above the file exists, so the open has to create them.
    const fs::path nested = m_dir / "not" / "yet" / "there" / "progress.db";
    {
        auto store = openClean(nested);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Kills"), 0);
        EXPECT_EQ(store->getInt("Kills", 7), 7);
        for (const Case& c : cases) store->setInt(c.key, c.value);
        // Read before any flush, so pending writes must already be visible. No case stores 99, so
        // getting 99 back can only mean that the key was not found.
        for (const Case& c : cases) EXPECT_EQ(store->getInt(c.key, 99), c.value) << c.key;
        ASSERT_TRUE(store->flush());
    }
    // The block above has ended and closed the first store, so these values come from the disk and
    // not from its memory.
    auto store = openClean(nested);
    ASSERT_NE(store, nullptr);
    for (const Case& c : cases) EXPECT_EQ(store->getInt(c.key, 99), c.value) << c.key;
    EXPECT_EQ(store->getInt("never written", -4), -4);
}

// Both ways of committing a flush.
class SqliteStoreModeTest : public SqliteStoreTest, public ::testing::WithParamInterface<StoreJournal> {
protected:
    std::unique_ptr<SqliteStore> openMode() {
        StoreOpenResult opened = SqliteStore::open(m_file, GetParam());
        EXPECT_EQ(opened.error, "");
        return std::move(opened.store);
    }
};

INSTANTIATE_TEST_SUITE_P(Journals, SqliteStoreModeTest,
                         ::testing::Values(StoreJournal::WriteAhead, StoreJournal::Rollback),
                         [](const ::testing::TestParamInfo<StoreJournal>& info) {
                             // The result becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return info.param == StoreJournal::WriteAhead ? "WriteAhead" : "Rollback";
                         });

TEST_P(SqliteStoreModeTest, UnchangedWritesAndEmptyFlushesTouchNothing) {
    StoreOpenResult opened = SqliteStore::open(m_file, GetParam());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    SqliteStore& store = *opened.store;
    store.setInt("Kills", 5);
    // The counters are read after this first save and compared as differences below, so whatever
    // opening the store adds to them does not matter.
    ASSERT_TRUE(store.flushWaiting(0));
    const std::int64_t rows = store.rowWrites();
    const std::int64_t commits = store.commits();

    for (int i = 0; i < 60; ++i) {
        // Setting the value the store already holds must not mark the key as changed; otherwise
        // each of the 60 flushes would commit.
        store.setInt("Kills", 5);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(store.flushWaiting(0));
    EXPECT_EQ(store.rowWrites(), rows);
    EXPECT_EQ(store.commits(), commits);

    store.setInt("Kills", 6);
    // setInt alone leaves the commit count as it was; only the flush that follows raises it.
    EXPECT_EQ(store.commits(), commits);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commits(), commits + 1);

    // Zero under a new key is a change: the key now exists and no longer reads as the fallback.
    store.setInt("Casualties", 0);
    EXPECT_EQ(store.getInt("Casualties", 3), 0);
    EXPECT_TRUE(store.flushWaiting(0));
    EXPECT_EQ(store.commits(), commits + 2);
    // Two changes since the counters were read, Kills from 5 to 6 and the new Casualties, each
    // went in with its own flush: two rows in two commits.
    EXPECT_EQ(store.rowWrites(), rows + 2);
    // Closed before the raw read, so that the value is looked up in a file that no store holds any
    // more.
    opened.store.reset();
    EXPECT_EQ(readRaw(m_file, "Casualties"), 0);
}

// The browser copies the store's files into its own storage after a save, while the store stays
// open: with a rollback journal the main file alone must hold every flushed value by then.
TEST_F(SqliteStoreTest, RollbackJournalLeavesEveryFlushInTheMainFileAlone) {
    StoreOpenResult opened = SqliteStore::open(m_file, StoreJournal::Rollback);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    for (int save = 1; save <= 3; ++save) {
        opened.store->setInt("Kills", save);
        opened.store->setInt("lvl1completed", save * 10);
        ASSERT_TRUE(opened.store->flush());
    }
    // Checked while the store is still open. A companion left here would mean that a copy of the
    // main file alone might miss something.
    for (const char* suffix : {"-wal", "-shm", "-journal", ".flushes"})
        EXPECT_FALSE(fs::exists(withSuffix(m_file, suffix))) << suffix;

    const fs::path copy = m_dir / "copied.db";
    // The store is deliberately not closed first; a close could complete the file and hide a flush
    // that had not.
    fs::copy_file(m_file, copy);
    auto fromCopy = openClean(copy);
    ASSERT_NE(fromCopy, nullptr);
    // The third save wrote 3 and 3 * 10, so an older pair such as 2 and 20 would mean the last
    // flush was not in the copied file.
    EXPECT_EQ(fromCopy->getInt("Kills"), 3);
    EXPECT_EQ(fromCopy->getInt("lvl1completed"), 30);
}

TEST_F(SqliteStoreTest, ClosingCommitsWritesThatWereNeverFlushed) {
    {
        auto store = openClean(m_file);
        ASSERT_NE(store, nullptr);
        // No flush follows, so only the store's destruction at the end of this block can write the
        // value.
        store->setInt("UpgradePoints", 250);
    }
    auto store = openClean(m_file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("UpgradePoints"), 250);
}

// Under the rollback journal a file locked elsewhere refuses a flush at once, and the refused
// writes are kept for the next flush; under the write-ahead log no other program gets the lock
// while the store is open, so nothing is refused.
TEST_P(SqliteStoreModeTest, WritesRefusedByALockedFileStayPendingUntilAFlushSucceeds) {
    auto store = openMode();
    ASSERT_NE(store, nullptr);
    store->setInt("Kills", 1);
    ASSERT_TRUE(store->flush());
    {
        OtherWriter other(m_file);
        // With the rollback journal the other writer gets the lock and the flush below must return
        // false. With the write-ahead log it does not get it and the flush must return true.
        EXPECT_EQ(other.holds(), GetParam() == StoreJournal::Rollback);
        store->setInt("Kills", 2);
        store->setInt("AP", 300);
        EXPECT_EQ(store->flush(), !other.holds());
        // The game goes on reading its latest value, 2, even when the file still holds 1.
        EXPECT_EQ(store->getInt("Kills"), 2);
    }
    // Nothing is set again before this flush, so after a refusal both Kills and AP must have been
    // kept as pending.
    EXPECT_TRUE(store->flush());
    // In the assignment below, openClean runs before the old pointer is released, so without this
    // reset the file would still be in use when it is reopened.
    store.reset();
    store = openClean(m_file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Kills"), 2);
    EXPECT_EQ(store->getInt("AP"), 300);
}

TEST_F(SqliteStoreTest, BlankFileLeftByAnInterruptedCreationIsTakenOverSilently) {
    // A file of no bytes with no log beside it counts as a new store. The EmptiedUnderItsLog case
    // below differs only in having a log with saves, and that one is reported.
    writeBytes(m_file, "");
    auto store = openClean(m_file);
    ASSERT_NE(store, nullptr);
    store->setInt("AP", 300);
    EXPECT_TRUE(store->flush());
}

// `make` leaves a damaged file at the given path, and `reason` must equal the reason reported by
// the recovery word for word. `name` also becomes the test's name, so it has to be unique and free
// of spaces.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// DamageCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class SqliteStoreDamageTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteStoreDamageTest, DamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
    GetParam().make(m_file);
    const std::string original = readBytes(m_file);
    // Taken before the open, which moves these files away. Only the companions that exist are
    // recorded, as not every kind of damage leaves one.
    std::vector<std::pair<const char*, std::string>> companions;
    for (const char* suffix : {"-wal", ".flushes"}) {
        if (fs::exists(withSuffix(m_file, suffix)))
            companions.emplace_back(suffix, readBytes(withSuffix(m_file, suffix)));
    }

    StoreOpenResult opened = SqliteStore::open(m_file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_TRUE(opened.recovery.has_value());
    const StoreRecovery& recovery = *opened.recovery;
    EXPECT_EQ(recovery.original, m_file);
    EXPECT_EQ(recovery.movedTo.parent_path(), m_dir);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(recovery.movedTo.filename().string().rfind("progress.db.damaged-", 0), 0u) << recovery.movedTo;
    EXPECT_EQ(recovery.reason, GetParam().reason);
    EXPECT_EQ(readBytes(recovery.movedTo), original);
    // A companion keeps its suffix behind the new name, as in "progress.db.damaged-...-wal".
    // SQLite finds a log by that naming, so the moved files still belong together.
    for (const auto& [suffix, bytes] : companions) EXPECT_EQ(readBytes(withSuffix(recovery.movedTo, suffix)), bytes);

    const std::string message = recoveryMessage(recovery);
    EXPECT_NE(message.find(m_file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(recovery.movedTo.string()), std::string::npos) << message;
    EXPECT_NE(message.find(recovery.reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;

    // Several cases had stored Kills before the damage, 120 or 7, so the fallback shows that
    // nothing was carried over into the fresh store.
    EXPECT_EQ(opened.store->getInt("Kills", -1), -1);
    opened.store->setInt("Kills", 3);
    EXPECT_TRUE(opened.store->flush());
    opened.store.reset();
    // openClean also checks that the damage is reported once only and not again at the next start.
    auto again = openClean(m_file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getInt("Kills"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteStoreDamageTest,
    ::testing::Values(DamageCase{"RandomBytesWithAStrayLogAndJournal",
                                 [](const fs::path& file) {
                                     writeBytes(file, noise(8192, 1));
                                     writeBytes(withSuffix(file, "-wal"), noise(4096, 2));
                                     writeBytes(withSuffix(file, ".flushes"), noise(4096, 4));
                                 },
                                 "not a database"},
                      DamageCase{"TruncatedStore",
                                 [](const fs::path& file) {
                                     makeStore(file);
                                     // The first half still begins with SQLite's header, so the
                                     // file is recognised as a database and the reason is
                                     // "corrupt", not "not a database".
                                     fs::resize_file(file, fs::file_size(file) / 2);
                                 },
                                 "corrupt"},
                      DamageCase{"GarbageInsideAPage",
                                 [](const fs::path& file) {
                                     makeStore(file);
                                     std::string bytes = readBytes(file);
                                     // Skips the first 4096-byte page and 8 bytes of the second,
                                     // so the file header stays valid. As many bytes go in as come
                                     // out, so the damage cannot be noticed from the file's size.
                                     bytes.replace(4096 + 8, 64, noise(64, 3));
                                     writeBytes(file, bytes);
                                 },
                                 "corrupt"},
                      DamageCase{"DatabaseOfAnotherKind",
                                 [](const fs::path& file) { execRaw(file, "CREATE TABLE notes(text TEXT)"); },
                                 "a database of another kind"},
                      DamageCase{"OurMarksWithoutTheTable",
                                 [](const fs::path& file) {
                                     makeStore(file);
                                     execRaw(file, "DROP TABLE progress");
                                 },
                                 "missing its table"},
                      DamageCase{"TextValue",
                                 [](const fs::path& file) {
                                     // An ordinary INTEGER column in SQLite still stores text that
                                     // does not look like a number, so the declared type alone
                                     // does not guarantee integers.
                                     makeStore(file);
                                     execRaw(file, "UPDATE progress SET value = 'many' WHERE key = 'Kills'");
                                 },
                                 "holds a value that is not a 32-bit integer"},
                      DamageCase{"ProgressIsAView",
                                 [](const fs::path& file) {
                                     // The view answers the same SELECT with the same columns, so
                                     // reading would work, but SQLite does not let a plain view be
                                     // written to.
                                     makeStore(file);
                                     execRaw(file, "ALTER TABLE progress RENAME TO kept;"
                                                   "CREATE VIEW progress AS SELECT key, value FROM kept");
                                 },
                                 "its progress table is a view"},
                      DamageCase{"ProgressWithoutItsPrimaryKey",
                                 [](const fs::path& file) {
                                     // The column names match, yet without a primary key nothing
                                     // would keep a key to a single row.
                                     makeStore(file);
                                     execRaw(file,
                                             "DROP TABLE progress; CREATE TABLE progress(key TEXT, value INTEGER)");
                                 },
                                 "its progress table lacks its key or value column"},
                      DamageCase{"TriggerThatRefusesWrites",
                                 [](const fs::path& file) {
                                     // Every value can still be read from such a file; only the
                                     // first insert would fail, in the middle of a game, unless
                                     // triggers are looked for at open.
                                     makeStore(file);
                                     execRaw(file, "CREATE TRIGGER no BEFORE INSERT ON progress "
                                                   "BEGIN SELECT RAISE(ABORT, 'no'); END");
                                 },
                                 "holds triggers"},
                      DamageCase{
                          "DanglingSymbolicLink",
                          [](const fs::path& file) { fs::create_symlink(file.parent_path() / "elsewhere.db", file); },
                          "a symbolic link, not a file"},
                      DamageCase{"BlankButWithABadFreeList", blankWithABadFreeList, "corrupt"},
                      DamageCase{"EmptiedUnderItsLog",
                                 [](const fs::path& file) {
                                     // A normal close would gather the log into the file, so the
                                     // saves are made by a child that dies with them still in the
                                     // log.
                                     flushAndVanish(file, {{"Kills", 7}});
                                     // The log's header takes 32 bytes, so a larger file has
                                     // content after it. Without that this would be no more than a
                                     // blank file.
                                     ASSERT_GT(fs::file_size(withSuffix(file, "-wal")), 32u);
                                     fs::resize_file(file, 0);
                                 },
                                 "emptied while its log still held saves"},
                      DamageCase{"ValueBeyond32Bits",
                                 [](const fs::path& file) {
                                     makeStore(file);
                                     // 4294967296 is 2 to the 32nd; cut down to 32 bits it would
                                     // read as a believable 0, so the range has to be checked on
                                     // the full value.
                                     execRaw(file, "UPDATE progress SET value = 4294967296 WHERE key = 'Kills'");
                                 },
                                 "holds a value that is not a 32-bit integer"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, SecondDamagedFileNeverOverwritesTheFirstCopy) {
    std::vector<fs::path> moved;
    for (std::uint32_t round = 0; round < 3; ++round) {
        // Overwrites the fresh store that the previous round put in place, which was closed when
        // that round's `opened` went out of scope.
        writeBytes(m_file, noise(4096, round + 10));
        StoreOpenResult opened = SqliteStore::open(m_file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        ASSERT_TRUE(opened.recovery.has_value());
        moved.push_back(opened.recovery->movedTo);
    }
    for (std::uint32_t round = 0; round < 3; ++round) {
        // Checked after all the rounds, so a later move that reused an earlier name would show
        // here. noise must give the same bytes for the same arguments, as they are generated again
        // for the comparison.
        EXPECT_EQ(readBytes(moved[round]), noise(4096, round + 10)) << moved[round];
    }
}

// A link is moved aside as a link: whatever it points at is neither followed nor changed.
TEST_F(SqliteStoreTest, ALinkIsMovedAsideWithoutTouchingWhatItPointsAt) {
    const fs::path elsewhere = m_dir / "elsewhere.db";
    // The link leads to a perfectly good store, so it is moved aside for being a link and not for
    // what it points at.
    makeStore(elsewhere);
    const std::string before = readBytes(elsewhere);
    fs::create_symlink(elsewhere, m_file);
    StoreOpenResult opened = SqliteStore::open(m_file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_TRUE(opened.recovery.has_value());
    EXPECT_TRUE(fs::is_symlink(opened.recovery->movedTo));
    EXPECT_EQ(fs::read_symlink(opened.recovery->movedTo), elsewhere);
    // A regular file now stands at the store's path, and the flush below goes into that one.
    EXPECT_FALSE(fs::is_symlink(m_file));
    opened.store->setInt("Kills", 9);
    EXPECT_TRUE(opened.store->flush());
    EXPECT_EQ(readBytes(elsewhere), before);
}

// Two copies of the game on one store would wait on each other's every write; the second is
// told at once instead, and the store is free again once the first lets it go.
TEST_F(SqliteStoreTest, ASecondOpenOfAStoreInUseIsRefusedAtOnce) {
    auto first = openClean(m_file);
    ASSERT_NE(first, nullptr);
    StoreOpenResult second = SqliteStore::open(m_file);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.error.find(m_file.string()), std::string::npos) << second.error;
    EXPECT_NE(second.error.find("in use by another copy of the game"), std::string::npos) << second.error;
    // A store in use must not be taken for a damaged one, or its files would be moved away while
    // the first copy is still writing to them.
    EXPECT_FALSE(second.recovery.has_value());
    first.reset();
    EXPECT_NE(openClean(m_file), nullptr);
}

// Another program trying for the write lock costs a flush nothing: a flush that cannot commit
// fails at once and says so, and the writes go in with the first flush after the lock is gone.
TEST_P(SqliteStoreModeTest, AFlushNeverWaitsForALockHeldElsewhere) {
    auto store = openMode();
    ASSERT_NE(store, nullptr);
    {
        OtherWriter other(m_file);
        const auto start = std::chrono::steady_clock::now();
        // If each flush waited 100 ms, 200 of them would take 20 seconds, ten times the bound
        // below.
        for (int i = 0; i < 200; ++i) {
            store->setInt("Kills", i + 1);
            // The result is ignored here because it depends on the journal mode; lastFlushFailed
            // and lastError are checked after the loop for both.
            store->flush();
        }
        // A hundred saves once waited 100 ms each; a generous bound still tells the two apart.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(store->lastFlushFailed(), other.holds());
        EXPECT_EQ(store->lastError().empty(), !other.holds());
    }
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->lastFlushFailed());
    store.reset();
    // The refused writes were all to one key, so just the last value, 200, has to be in the file.
    EXPECT_EQ(openClean(m_file)->getInt("Kills"), 200);
}

TEST_F(SqliteStoreTest, PathThatCannotHoldAStoreIsAnErrorAndNothingIsMoved) {
    // Three obstacles: a plain file where the folder should be, a folder where the store should
    // be, and a folder under the name of the store's ".flushes" companion.
    writeBytes(m_dir / "plain file", "keep me");
    fs::create_directories(m_dir / "folder" / "progress.db");
    fs::create_directories(m_dir / "journal in the way" / "progress.db.flushes");
    for (const fs::path& bad : {m_dir / "plain file" / "progress.db", m_dir / "folder" / "progress.db",
                                m_dir / "journal in the way" / "progress.db"}) {
        StoreOpenResult opened = SqliteStore::open(bad);
        EXPECT_EQ(opened.store, nullptr) << bad;
        EXPECT_NE(opened.error.find(bad.parent_path().string()), std::string::npos) << opened.error;
        // These are not damaged stores, so nothing may be renamed out of the way; the checks after
        // the loop confirm that all three obstacles are still there.
        EXPECT_FALSE(opened.recovery.has_value()) << bad;
    }
    EXPECT_EQ(readBytes(m_dir / "plain file"), "keep me");
    EXPECT_TRUE(fs::is_directory(m_dir / "folder" / "progress.db"));
    EXPECT_TRUE(fs::is_directory(m_dir / "journal in the way" / "progress.db.flushes"));
}

// Another program changing the store's files while the game runs: cutting them short, putting
// another file in their place or removing them. Nothing crashes, the change is said, and every
// value the game holds (flushed before or after) is in the store the next start finds, whether
// the next flush or the close comes first.
struct TamperCase {
    const char* name;
    std::function<void(const fs::path& file)> tamper;
    const char* reason;
};

void PrintTo(const TamperCase& c, std::ostream* out) { *out << c.name; }

// The flag chooses what meets the change first: true for the close, false for a flush.
class SqliteStoreTamperTest : public SqliteStoreTest,
                              public ::testing::WithParamInterface<std::tuple<TamperCase, bool>> {};

TEST_P(SqliteStoreTamperTest, AFileChangedUnderARunningStoreIsSaidAndNoValueIsLost) {
    const auto& [tamper, atClose] = GetParam();
    // Declared outside the block because the listener holds a reference to it and may be called
    // while the store is being closed at the end of that block.
    std::vector<StoreRecovery> said;
    {
        StoreOpenResult opened = SqliteStore::open(m_file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        SqliteStore& store = *opened.store;
        store.setRecoveryListener([&said](const StoreRecovery& recovery) { said.push_back(recovery); });
        for (int i = 1; i <= 32; ++i) {
            store.setInt("lvl" + std::to_string(i) + "completed", i);
            // One flush for each value, so that the log holds many separate commits when the file
            // is tampered with.
            ASSERT_TRUE(store.flush());
        }
        tamper.tamper(m_file);
        if (!atClose) {
            store.setInt("Kills", 5);
            EXPECT_TRUE(store.flush()) << store.lastError();
            EXPECT_FALSE(store.lastFlushFailed());
            // The first flush after the change must already have reported it. The second flush,
            // with Kills at 6, must not report it again, which the same check after the block
            // confirms.
            ASSERT_EQ(said.size(), 1u);
            store.setInt("Kills", 6);
            EXPECT_TRUE(store.flush());
        }
    }
    ASSERT_EQ(said.size(), 1u);
    const StoreRecovery& recovery = said[0];
    EXPECT_EQ(recovery.reason, tamper.reason);
    EXPECT_TRUE(recovery.progressKept);
    const std::string message = recoveryMessage(recovery);
    EXPECT_NE(message.find(m_file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("another program"), std::string::npos) << message;
    // A recovery may have moved nothing, and then there is no new name for the message to mention.
    if (!recovery.movedTo.empty()) {
        EXPECT_NE(message.find(recovery.movedTo.string()), std::string::npos) << message;
    }

    auto again = openClean(m_file);
    ASSERT_NE(again, nullptr);
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(again->getInt("lvl" + std::to_string(i) + "completed"), i) << i;
    // Kills is set only when flushes follow the change, so after a direct close it must be
    // missing. Otherwise 6 shows that saving still worked after the recovery.
    EXPECT_EQ(again->getInt("Kills", -1), atClose ? -1 : 6);
}

// Puts `bytes` in place of `file` the way a program saving a file does: a new file renamed over it.
void replaceWith(const fs::path& file, const std::string& bytes) {
    // Kept in the same folder so that the rename stays within one file system.
    const fs::path other = withSuffix(file, ".other");
    writeBytes(other, bytes);
    // The name now leads to a new file while the running store still has the old one open, unlike
    // the cuts, which change the open file itself.
    fs::rename(other, file);
}

// Eight kinds of tampering, each before a flush and before the close, make sixteen tests.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteStoreTamperTest,
    ::testing::Combine(
        ::testing::Values(
            TamperCase{"StoreCutToNothing", [](const fs::path& file) { fs::resize_file(file, 0); }, "cut short"},
            TamperCase{"StoreCutToOnePage", [](const fs::path& file) { fs::resize_file(file, 4096); }, "cut short"},
            TamperCase{"LogCutToNothing", [](const fs::path& file) { fs::resize_file(withSuffix(file, "-wal"), 0); },
                       "cut short in its log"},
            TamperCase{"LogCutToItsHeader", [](const fs::path& file) { fs::resize_file(withSuffix(file, "-wal"), 32); },
                       "cut short in its log"},
            TamperCase{"StoreReplaced", [](const fs::path& file) { replaceWith(file, noise(8192, 7)); }, "replaced"},
            TamperCase{"LogReplaced",
                       [](const fs::path& file) { replaceWith(withSuffix(file, "-wal"), noise(4096, 8)); },
                       "given another log"},
            TamperCase{"StoreRemoved", [](const fs::path& file) { fs::remove(file); }, "removed"},
            TamperCase{"LogRemoved", [](const fs::path& file) { fs::remove(withSuffix(file, "-wal")); },
                       "left without its log"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<TamperCase, bool>>& info) {
        // The suffix keeps the two runs of one case apart, as in "StoreRemovedBeforeTheClose";
        // GoogleTest requires the names in a suite to be unique.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "BeforeTheClose" : "BeforeAFlush");
    });

// SQLite maps no shared-memory file beside the store, since another program cutting one short
// would crash the game on its next commit.
TEST_F(SqliteStoreTest, NothingBesideTheStoreIsMappedIntoMemory) {
    auto store = openClean(m_file);
    ASSERT_NE(store, nullptr);
    store->setInt("Kills", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(fs::exists(withSuffix(m_file, "-shm")));
    // The log's presence shows that the store really is in write-ahead mode, without which the
    // missing "-shm" file would prove nothing.
    EXPECT_TRUE(fs::exists(withSuffix(m_file, "-wal")));
}

} // namespace
} // namespace palisade
