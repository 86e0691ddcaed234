#pragma once

#include "platform/store/flush_journal.h"
#include "platform/store/key_value_store.h"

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
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace palisade {

class SqliteStore;

// A file at the store's path that was not a store of ours, and where it went.
struct StoreRecovery {
    std::filesystem::path original; // the store's path, or its flush journal's when only that was not ours
    std::filesystem::path movedTo; // where the unusable file now lives, untouched
    std::string reason; // short words for why, e.g. "not a database"
};

// What SqliteStore::open did. Exactly one of `store` and `error` is set; `recovery` may come with
// either, since a damaged file can be moved aside and the fresh store then fail to start.
struct StoreOpenResult {
    std::unique_ptr<SqliteStore> store; // the open store, owned by the caller; null on error
    std::string error; // why no store could be opened; empty on success
    std::optional<StoreRecovery> recovery; // set when a damaged file (the store or its flush journal) was moved aside
};

// The one line to tell the player that a damaged store was moved aside; names both files.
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

// How flushes reach the disk. WriteAhead, the choice on a disk: a flush copies the changed values
// into the flush journal "<file>.flushes" (a memory copy, kept by the system even if the game is
// killed), and what gathers there is folded into the store in one commit to SQLite's write-ahead
// log now and then and at close. The browser copies every changed file into its own storage after
// a save and cannot map a file into memory, so Rollback commits each flush straight to the store
// with a rollback journal, which is gone once each commit is done; it never reads or writes a
// flush journal, since the browser's files never meet the desktop's.
enum class StoreJournal { WriteAhead, Rollback };

// Room for about twenty thousand saves of one value before a flush needs SQLite again. Folding
// starts at a quarter of it, so the disk is waited for once in some four thousand saves, and
// leaves the rest for while another program holds the file.
inline constexpr std::size_t kFlushJournalBytes = std::size_t{1} << 20;

// The progress store in one SQLite file: named 32-bit integers, all held in memory, made durable
// by each flush in the flush journal beside the file or, under the rollback journal, by a commit.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at `file`, creating parent folders, and takes in the flushes its
    // journal holds. A file there that is not a store or a journal of ours is moved aside (never
    // deleted) and a fresh one started; the result says so. A journal that cannot be made (a full
    // disk) fails the open: a save could not be kept there either.
    [[nodiscard]] static StoreOpenResult open(const std::filesystem::path& file,
                                              StoreJournal journal = StoreJournal::WriteAhead,
                                              std::size_t flushJournalBytes = kFlushJournalBytes);

    // Flushes any pending writes and folds the flush journal into the file, then closes it.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Reads the in-memory copy; never touches the file.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) override;
    // Does nothing when `value` is already stored; otherwise keeps it for the next flush (under the
    // rollback journal, by writing it inside the open transaction).
    void setInt(std::string_view key, std::int32_t value) override;
    // Makes the writes since the last flush durable, without waiting for a file another process
    // has locked: a group in the flush journal, which is folded into the file once it has grown,
    // or under the rollback journal a commit. False only when they could not be kept (the journal
    // is full and the file locked, or the commit failed); they stay pending for the next flush.
    bool flush() override;
    bool lastFlushFailed() const override { return lastFlushFailed_; }
    // A flush, then a fold of the flush journal, each waiting up to `milliseconds` for a lock held
    // elsewhere: for the last save at exit. Says whether the writes were kept.
    bool flushWaiting(int milliseconds);
    // SQLite's words for the last failed flush.
    const std::string& lastError() const { return lastError_; }

    // Rows written to the SQLite file since open (by folds, or under the rollback journal by
    // setInt); lets tests see that unchanged writes cost nothing.
    std::int64_t rowWrites() const;
    // Times since open that writes were made durable: flushes that recorded a group in the
    // journal or committed, and folds that took writes no flush had kept.
    std::int64_t commits() const { return commits_; }
    // Times since open that the flush journal was folded into the SQLite file.
    std::int64_t folds() const { return folds_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Connection;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    SqliteStore(std::filesystem::path file, StoreLock lock, std::unique_ptr<Connection> connection, ValueMap values,
                std::unique_ptr<FlushJournal> journal, std::size_t foldAt);

    bool commitPending();
    bool recordPending();
    void takeInJournal();
    bool fold();
    bool inTransaction() const;
    bool writeRow(std::string_view key, std::int32_t value);
    bool writeRows(const KeySet& keys);
    bool beginAndReplay();
    void rollbackIfOpen();
    bool failedFlush();

    std::filesystem::path file_;
    StoreLock lock_; // released after the connection closes
    std::unique_ptr<Connection> db_;
    ValueMap values_;
    // Keys changed since the last flush that kept them; under the rollback journal, replayed if a
    // failed commit rolled them back.
    KeySet pending_;
    std::unique_ptr<FlushJournal> journal_; // null under the rollback journal
    KeySet unfolded_; // keys the journal holds that the SQLite file may not have yet
    std::size_t foldAt_; // journal bytes past which a flush folds it
    std::vector<JournalEntry> entries_; // reused for each group, so a flush allocates nothing
    // False once a write inside the open transaction failed, so the transaction is incomplete.
    bool transactionComplete_ = true;
    std::int64_t commits_ = 0;
    std::int64_t folds_ = 0;
    bool lastFlushFailed_ = false;
    std::string lastError_;
};

} // namespace palisade
