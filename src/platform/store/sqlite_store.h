#pragma once

#include "platform/store/key_value_store.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;
struct stat;

namespace palisade {

class SqliteStore;

// A file at the store's path that was not a store of ours, and where it went.
struct StoreRecovery {
    std::filesystem::path original; // the store's path, or an old flush journal's when only that was not ours
    std::filesystem::path movedTo; // where the unusable file now lives, untouched
    std::string reason; // short words for why, e.g. "not a database"
    // True when the game still held every value and wrote them all into the fresh store: what
    // another program changing the file while the game ran leads to.
    bool progressKept = false;
};

// What SqliteStore::open did. Exactly one of `store` and `error` is set; `recovery` may come with
// either, since a damaged file can be moved aside and the fresh store then fail to start.
struct StoreOpenResult {
    std::unique_ptr<SqliteStore> store; // the open store, owned by the caller; null on error
    std::string error; // why no store could be opened; empty on success
    std::optional<StoreRecovery>
        recovery; // set when a damaged file (the store or an old flush journal) was moved aside
};

// The one line to tell the player that a damaged store was moved aside; names both files and
// says whether the progress was kept.
std::string recoveryMessage(const StoreRecovery& recovery);

// A claim on a store file for as long as it is held, so two copies of the game never share one
// store (each would wait on the other's writes). A lock on a ".lock" file beside it, which the
// system drops when the process ends however it ends.
class StoreLock {
public:
    // Takes the claim without waiting; not held (with `error` set) when another process has it.
    static StoreLock take(const std::filesystem::path& file, std::string& error);
    StoreLock() = default;
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    ~StoreLock();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// How commits reach the disk. WriteAhead, the choice on a disk: each flush with changes is one
// commit to SQLite's write-ahead log, which outlives the process however it ends, and the log is
// gathered into the file now and then, at the start and at close. The connection keeps the file
// to itself, so SQLite maps no shared-memory index that another program could cut short under
// it. The browser copies every changed file into its own storage after a save, and there the log
// would be copied again and again, so Rollback commits with a rollback journal, which is gone
// once each commit is done.
enum class StoreJournal { WriteAhead, Rollback };

// The progress store in one SQLite file: named 32-bit integers, all held in memory and written
// through on change. A flush with changes is a commit.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at `file`, creating parent folders, and takes in the saves an
    // older version left in its flush journal. A file there that is not a store of ours, or that
    // fails the check every start makes, is moved aside (never deleted) and a fresh one started;
    // the result says so.
    [[nodiscard]] static StoreOpenResult open(const std::filesystem::path& file,
                                              StoreJournal journal = StoreJournal::WriteAhead);

    // Commits any pending writes, then closes the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Reads the in-memory copy; never touches the file.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) override;
    // Does nothing when `value` is already stored; otherwise keeps it for the next flush.
    void setInt(std::string_view key, std::int32_t value) override;
    // Commits the writes since the last flush, without waiting for a file another process has
    // locked. First it checks that the files are still the ones it opened, as long as they were:
    // when another program has cut them short, replaced or removed them, what is there is moved
    // aside and every value written into a fresh store (see setRecoveryListener). False when
    // the commit failed; the writes stay pending for the next flush.
    bool flush() override;
    bool lastFlushFailed() const override { return m_lastFlushFailed; }
    bool diskFull() const override { return m_lastFlushFailed && m_diskFull; }
    // A flush that waits up to `milliseconds` for a lock held elsewhere, then gathers the log
    // into the file: for the last save at exit. Says whether the writes were kept.
    bool flushWaiting(int milliseconds);
    // What went wrong with the last failed flush, with what to do about it where there is
    // something (a full disk).
    const std::string& lastError() const { return m_lastError; }
    // Called, during the flush that finds it, each time another program's change to the files
    // made the store move them aside and start afresh.
    void setRecoveryListener(std::function<void(const StoreRecovery&)> listener) { m_listener = std::move(listener); }

    // Rows written to the SQLite file since open; lets tests see that unchanged writes cost nothing.
    std::int64_t rowWrites() const;
    // Transactions committed since open.
    std::int64_t commits() const { return m_commits; }
    const std::filesystem::path& file() const { return m_file; }

private:
    struct Connection;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    // What a flush compares to find another program's hand in the files: for the store and its
    // log, whether it was there, which file it was, and its size, which only grows in our hands.
    struct FileMark {
        bool present = false;
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::uintmax_t size = 0;
    };

    SqliteStore(std::filesystem::path file, StoreJournal journal, StoreLock lock,
                std::unique_ptr<Connection> connection, ValueMap values);

    bool takeInOldJournal(StoreOpenResult& result);
    bool commitPending();
    bool inTransaction() const;
    bool writeRow(std::string_view key, std::int32_t value);
    bool writeRows(const KeySet& keys);
    void rollbackIfOpen();
    bool failedFlush();
    void markFiles();
    std::string checkFiles(bool afterCommit = false);
    bool logHasHole(const struct stat& info);
    bool startAfresh(const std::string& why);
    bool reopenFresh();
    bool keepThroughChanges();

    std::filesystem::path m_file;
    std::array<std::string, 2> m_watched; // the store and its log, by name, as FileMark sees them
    StoreJournal m_journal;
    StoreLock m_lock; // released after the connection closes
    std::unique_ptr<Connection> m_db; // null only while a fresh store could not be started
    ValueMap m_values;
    // Keys changed since the last successful commit; replayed if a failed commit rolled them back.
    KeySet m_pending;
    std::array<FileMark, 2> m_marks; // as m_watched
    int m_logFd = -1; // the log, read only, to look for holes in it
    // Which file m_logFd holds; the browser build, which has no log to read, leaves them unused.
    [[maybe_unused]] std::uintmax_t m_logDevice = 0;
    [[maybe_unused]] std::uintmax_t m_logInode = 0;
    std::function<void(const StoreRecovery&)> m_listener;
    std::optional<StoreRecovery> m_unreported; // files moved aside for a fresh store not yet written
    std::int64_t m_commits = 0;
    bool m_lastFlushFailed = false;
    bool m_diskFull = false; // the last failed flush found the disk full
    std::string m_lastError;
};

} // namespace palisade
