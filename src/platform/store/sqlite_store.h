#pragma once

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

struct sqlite3;
struct sqlite3_stmt;

namespace palisade {

class SqliteStore;

// A file at the store's path that was not a store of ours, and where it went.
struct StoreRecovery {
    std::filesystem::path original; // the path the store was opened at
    std::filesystem::path movedTo; // where the unusable file now lives, untouched
    std::string reason; // short words for why, e.g. "not a database"
};

// What SqliteStore::open did. Exactly one of `store` and `error` is set; `recovery` may come with
// either, since a damaged file can be moved aside and the fresh store then fail to start.
struct StoreOpenResult {
    std::unique_ptr<SqliteStore> store; // the open store, owned by the caller; null on error
    std::string error; // why no store could be opened; empty on success
    std::optional<StoreRecovery> recovery; // set when a damaged file was moved aside first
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

// How commits reach the file. The write-ahead log is the fast, crash-safe choice on a disk; the
// browser copies every changed file into its own storage after a save, and there the log (which
// grows until a checkpoint) would be copied again and again, so it keeps a rollback journal,
// which is gone once each commit is done.
enum class StoreJournal { WriteAhead, Rollback };

// The progress store in one SQLite file: named 32-bit integers, all held in memory and written
// through on change. A flush is a commit.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at `file`, creating parent folders. A file there that is not a
    // store of ours is moved aside (never deleted) and a fresh store started; the result says so.
    [[nodiscard]] static StoreOpenResult open(const std::filesystem::path& file,
                                              StoreJournal journal = StoreJournal::WriteAhead);

    // Commits any pending writes, then closes the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Reads the in-memory copy; never touches the file.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) override;
    // Does nothing when `value` is already stored; otherwise writes it inside the open transaction.
    void setInt(std::string_view key, std::int32_t value) override;
    // Commits the open transaction, if any, without waiting for a file another process has
    // locked. False when the commit failed; the writes stay pending for the next flush.
    bool flush() override;
    bool lastFlushFailed() const override { return lastFlushFailed_; }
    // A flush that waits up to `milliseconds` for a lock held elsewhere: for the last one at exit.
    bool flushWaiting(int milliseconds);
    // SQLite's words for the last failed flush.
    const std::string& lastError() const { return lastError_; }

    // Rows written to the file since open; lets tests see that unchanged writes cost nothing.
    std::int64_t rowWrites() const;
    // Transactions committed since open.
    std::int64_t commits() const { return commits_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Connection;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    SqliteStore(std::filesystem::path file, StoreLock lock, std::unique_ptr<Connection> connection, ValueMap values);

    bool inTransaction() const;
    bool writeRow(std::string_view key, std::int32_t value);
    bool beginAndReplay();
    void rollbackIfOpen();
    bool failedFlush();

    std::filesystem::path file_;
    StoreLock lock_; // released after the connection closes
    std::unique_ptr<Connection> db_;
    ValueMap values_;
    // Keys changed since the last successful commit; replayed if a failed commit rolled them back.
    KeySet pending_;
    // False once a write inside the open transaction failed, so the transaction is incomplete.
    bool transactionComplete_ = true;
    std::int64_t commits_ = 0;
    bool lastFlushFailed_ = false;
    std::string lastError_;
};

} // namespace palisade
