// A disk that fills up under the store: whatever the store was doing when it found no room, the
// player is told that the disk is full and what to do, and nothing already kept is lost.
#include "platform/store/sqlite_store.h"

#include "platform/store/store_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "scratch_dir.h"
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace palisade {
namespace {

namespace fs = std::filesystem;
using namespace store_files;

// SQLite's own file system, but for a switch that makes every write find the disk full, as a
// write that meets a full disk does (SQLite reads ENOSPC as SQLITE_FULL). Made the default while
// a test runs.
class FullDiskFiles {
public:
    // Static because the wrappers below are plain function pointers that carry no state of their
    // own. One switch therefore governs every file opened through this file system, including ones
    // opened before it was flipped.
    static inline bool full = false;

    // Copies the default file system and replaces only its open, so deleting, path lookup and the
    // rest keep working as before. Only databases opened after this point by the default file
    // system go through it.
    FullDiskFiles() {
        m_real = sqlite3_vfs_find(nullptr);
        m_vfs = *m_real;
        m_vfs.zName = "full-disk";
        // SQLite allocates szOsFile bytes for each file it opens, so the size covers our header
        // and the real file's own state placed straight after it.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        // Lets the static open() reach the real file system, since it is handed only the
        // sqlite3_vfs.
        m_vfs.pAppData = m_real;
        m_vfs.xOpen = &FullDiskFiles::open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // Clears the switch even when a failed assertion left it on, so the next test starts with
    // room. The real file system becomes the default again before ours is withdrawn, and ours must
    // go before m_vfs is destroyed, as SQLite keeps a pointer to it.
    ~FullDiskFiles() {
        full = false;
        sqlite3_vfs_register(m_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }
    // SQLite holds the address of m_vfs, so the object must stay where it was registered.
    FullDiskFiles(const FullDiskFiles&) = delete;
    FullDiskFiles& operator=(const FullDiskFiles&) = delete;

private:
    // What SQLite sees as its sqlite3_file. `base` has to come first, because SQLite's pointer is
    // cast straight to this type and back.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    // Opens the real file in the space behind our header, then puts our method table in front of
    // it. Every method forwards to the real file through inner(); xWrite alone looks at the
    // switch.
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* ours = reinterpret_cast<File*>(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        // A null pMethods tells SQLite that there is nothing to close, which must hold if the real
        // open fails early.
        ours->base.pMethods = nullptr;
        const int rc = real->xOpen(real, name, ours->real, flags, outFlags);
        // Tests the method table and not rc: SQLite calls xClose whenever pMethods is set, even
        // after a failed open, so the real file must then be reachable through ours.
        if (ours->real->pMethods != nullptr) {
            // Starting from the real table keeps its iVersion, which tells SQLite which of the
            // later methods it may call.
            m_methods = *ours->real->pMethods;
            m_methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
            m_methods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                return inner(f)->pMethods->xRead(inner(f), out, n, at);
            };
            m_methods.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
                // Refuses before the real file is touched, so no part of the write lands. Reads,
                // locks, syncs and truncation still work while the disk is "full".
                return full ? SQLITE_FULL : inner(f)->pMethods->xWrite(inner(f), in, n, at);
            };
            m_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return inner(f)->pMethods->xTruncate(inner(f), size);
            };
            m_methods.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
            m_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            };
            m_methods.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
            m_methods.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
            m_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            m_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            m_methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            m_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
            m_methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
            };
            m_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            };
            m_methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
            m_methods.xShmUnmap = [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); };
            m_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return inner(f)->pMethods->xFetch(inner(f), at, n, out);
            };
            m_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return inner(f)->pMethods->xUnfetch(inner(f), at, p);
            };
            ours->base.pMethods = &m_methods;
        }
        return rc;
    }

    // Static so that the table outlives each open() call: every open file keeps a pointer to it.
    static inline sqlite3_io_methods m_methods{};
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
};

struct FullDiskCase {
    const char* name;
    // Leaves what the store is to find at `file`, fills the disk at the moment the case is about,
    // and returns the error or lastError() the store gave there.
    std::function<std::string(const fs::path& file)> fillAndRun;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

// Members are built in the order declared: m_dir reads m_scratch, and m_files is in place before
// the test body opens a store. GetParam() is already usable here.
class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {
protected:
    test::ScratchDir m_scratch{std::string("full-disk-") + GetParam().name};
    fs::path m_dir = m_scratch.path();
    FullDiskFiles m_files;
};

TEST_P(FullDiskTest, AFullDiskIsCalledThatWithWhatToDoAndNothingKeptIsLost) {
    const fs::path file = m_dir / "progress.db";
    // Each case must leave a store, or a journal to take in, from which "Kills" reads 2 once there
    // is room.
    const std::string said = GetParam().fillAndRun(file);
    EXPECT_NE(said.find("the disk holding " + m_dir.string() + " is full; free some space on it"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("I/O error"), std::string::npos) << said;

    // A case may return with the disk still full, as TakingInAnOldJournal does.
    FullDiskFiles::full = false;
    StoreOpenResult opened = SqliteStore::open(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    EXPECT_FALSE(opened.recovery.has_value());
    // The default of -1 tells a lost key from a stale value: after DuringAFlush, 1 would mean that
    // only the first flush was kept.
    EXPECT_EQ(opened.store->getInt("Kills", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(Moments, FullDiskTest,
                         ::testing::Values(FullDiskCase{"DuringAFlush",
                                                        [](const fs::path& file) {
                                                            StoreOpenResult opened = SqliteStore::open(file);
                                                            EXPECT_NE(opened.store, nullptr) << opened.error;
                                                            // ASSERT_NE cannot be used in a lambda that returns
                                                            // a value, so the null store is left by hand.
                                                            if (opened.store == nullptr) return opened.error;
                                                            opened.store->setInt("Kills", 1);
                                                            EXPECT_TRUE(opened.store->flush());
                                                            FullDiskFiles::full = true;
                                                            opened.store->setInt("Kills", 2);
                                                            EXPECT_FALSE(opened.store->flush());
                                                            EXPECT_TRUE(opened.store->lastFlushFailed());
                                                            EXPECT_TRUE(opened.store->diskFull());
                                                            // Taken before the retry, which may change what
                                                            // lastError() gives.
                                                            const std::string said = opened.store->lastError();
                                                            // Room again: the next save keeps what the full disk refused.
                                                            FullDiskFiles::full = false;
                                                            // No setInt() comes before this flush, so the 2
                                                            // refused above must still be pending for it to be
                                                            // written.
                                                            EXPECT_TRUE(opened.store->flush());
                                                            EXPECT_FALSE(opened.store->diskFull());
                                                            return said;
                                                        }},
                                           FullDiskCase{"TakingInAnOldJournal",
                                                        [](const fs::path& file) {
                                                            { EXPECT_NE(SqliteStore::open(file).store, nullptr); }
                                                            // The store is created and closed first, so the full
                                                            // disk is met while taking in the journal and not
                                                            // while creating the file. writeBytes() does not go
                                                            // through SQLite, and the switch is still off.
                                                            writeBytes(withSuffix(file, ".flushes"), oldJournal());
                                                            FullDiskFiles::full = true;
                                                            StoreOpenResult opened = SqliteStore::open(file);
                                                            EXPECT_EQ(opened.store, nullptr);
                                                            // The journal is the only place holding these
                                                            // values, so it has to survive the refused start for
                                                            // the test body's open to find 2.
                                                            EXPECT_TRUE(fs::exists(withSuffix(file, ".flushes")));
                                                            return opened.error;
                                                        }},
                                           FullDiskCase{"CreatingTheStore",
                                                        [](const fs::path& file) {
                                                            FullDiskFiles::full = true;
                                                            StoreOpenResult opened = SqliteStore::open(file);
                                                            EXPECT_EQ(opened.store, nullptr);
                                                            // Copied because `opened` is reused for the second
                                                            // attempt.
                                                            const std::string said = opened.error;
                                                            FullDiskFiles::full = false;
                                                            opened = SqliteStore::open(file);
                                                            EXPECT_NE(opened.store, nullptr) << opened.error;
                                                            // There is no flush() here, so the test body reads 2
                                                            // only if closing the store at the end of this
                                                            // lambda saves it.
                                                            if (opened.store != nullptr)
                                                                opened.store->setInt("Kills", 2);
                                                            return said;
                                                        }}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                             // Becomes part of the test's name, so each must be unique and made of
                             // letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace palisade
