#include "platform/store/sqlite_store.h"

#include "platform/store/old_flush_journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace palisade {

namespace {

namespace fs = std::filesystem;

// Marks a file as one of our stores, so a stranger's database is never taken for ours.
constexpr std::int32_t kApplicationId = 0x50414c53;
constexpr std::int64_t kSchemaVersion = 1;
// Only another copy of the game can hold the file, and only for a moment. Saves run on the main
// thread, so waiting longer would freeze a frame; a write that gives up is retried by the next flush.
constexpr int kBusyWaitMs = 100;
// Pages the write-ahead log may hold before a commit gathers it into the file, which waits for
// the disk twice: with one page a save, once in some four thousand saves (16 MiB of log).
constexpr int kCheckpointPages = 4096;
// Below this much room SQLite's "disk I/O error" means a full disk.
constexpr std::uintmax_t kFullDiskBytes = std::uintmax_t{1} << 20;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1346456659;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1346456659, "kCreateSchema spells the application id out");

constexpr const char* kUpsert = "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

constexpr const char* kBadRows =
    "SELECT count(*) FROM progress WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer' "
    "OR value NOT BETWEEN -2147483648 AND 2147483647";

struct Row {
    int rc = SQLITE_OK; // SQLITE_ROW when a row came back, SQLITE_DONE when none, else the error
    std::int64_t number = 0;
    std::string text;
};

// Runs a statement that is used once and returns its first column of its first row.
Row firstRow(sqlite3* db, const char* sql) {
    Row row;
    sqlite3_stmt* stmt = nullptr;
    row.rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (row.rc == SQLITE_OK) {
        row.rc = sqlite3_step(stmt);
        if (row.rc == SQLITE_ROW) {
            row.number = sqlite3_column_int64(stmt, 0);
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (text != nullptr) row.text = reinterpret_cast<const char*>(text);
        }
    }
    sqlite3_finalize(stmt);
    row.rc &= 0xff;
    return row;
}

std::string describe(const char* doing, const fs::path& file, const std::string& why) {
    return std::string("cannot ") + doing + " the progress store " + file.string() + ": " + why;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// SQLite says "database or disk is full" on a write that found no room, and only "disk I/O
// error" when growing a file did; either way the player needs to hear that the disk is full.
bool meansDiskFull(int rc, const fs::path& file) {
    if ((rc & 0xff) == SQLITE_FULL) return true;
    if ((rc & 0xff) != SQLITE_IOERR) return false;
    struct statvfs room {};
    return ::statvfs(folderOf(file).c_str(), &room) == 0 &&
           static_cast<std::uintmax_t>(room.f_bavail) * room.f_frsize < kFullDiskBytes;
}

std::string fullDisk(const fs::path& file, const char* then) {
    return "the disk holding " + folderOf(file).string() + " is full; free some space on it" + then;
}

std::string describe(sqlite3* db, const fs::path& file, const char* doing) {
    if (db == nullptr) return describe(doing, file, "out of memory");
    const int rc = sqlite3_extended_errcode(db);
    if (meansDiskFull(rc, file)) return describe(doing, file, fullDisk(file, " and start the game again"));
    if ((rc & 0xff) == SQLITE_BUSY)
        return describe(doing, file, "it is in use by another program; close that one first");
    return describe(doing, file, sqlite3_errmsg(db));
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

// A name is taken by anything there, a link that leads nowhere included.
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// The store's companions: SQLite's log and its index, and the flush journal of older versions.
constexpr std::array<const char*, 4> kStoreFiles = {"", "-wal", "-shm", ".flushes"};
constexpr const char* kOldJournalSuffix = ".flushes";

bool nameTaken(const fs::path& candidate) {
    for (const char* suffix : kStoreFiles) {
        if (present(withSuffix(candidate, suffix))) return true;
    }
    return false;
}

fs::path freeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + timeStamp();
    fs::path candidate(base);
    for (int n = 2; nameTaken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and the companions named by `suffixes` to one new name, keeping them paired: a
// log or a flush journal left behind would be replayed into the fresh store.
template <std::size_t N> bool moveAside(const fs::path& file, const std::array<const char*, N>& suffixes,
                                        fs::path& movedTo, std::string& error) {
    movedTo = freeAsideName(file);
    for (const char* suffix : suffixes) {
        const fs::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!present(from)) continue; // a store another program removed leaves only its log

        fs::rename(from, withSuffix(movedTo, suffix), ec);
        if (ec) {
            error = "cannot move the damaged progress store " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

enum class Verdict { Ours, Blank, Damaged, Failed };

struct Inspection {
    Verdict verdict = Verdict::Blank;
    std::string detail; // reason for Damaged, message for Failed
    DbHandle db; // open read-write for Ours and Blank
};

// A file SQLite cannot read as a database is damaged; anything else (busy, unreadable) is a
// failure to report, and the file stays where it is.
Inspection fromError(sqlite3* db, int rc, const fs::path& file) {
    if (rc == SQLITE_NOTADB) return {Verdict::Damaged, "not a database", nullptr};
    if (rc == SQLITE_CORRUPT) return {Verdict::Damaged, "corrupt", nullptr};
    return {Verdict::Failed, describe(db, file, "read"), nullptr};
}

Inspection judgeContents(sqlite3* db, const fs::path& file) {
    const Row appId = firstRow(db, "PRAGMA application_id");
    if (appId.rc != SQLITE_ROW) return fromError(db, appId.rc, file);
    const Row version = firstRow(db, "PRAGMA user_version");
    const Row objects = firstRow(db, "SELECT count(*) FROM sqlite_master");
    if (version.rc != SQLITE_ROW) return fromError(db, version.rc, file);
    if (objects.rc != SQLITE_ROW) return fromError(db, objects.rc, file);
    const bool blank = appId.number == 0 && version.number == 0 && objects.number == 0;
    if (!blank && appId.number != kApplicationId) return {Verdict::Damaged, "a database of another kind", nullptr};
    if (!blank && version.number != kSchemaVersion)
        return {Verdict::Damaged, "unknown layout version " + std::to_string(version.number), nullptr};
    // A blank file gets the same check as one of ours: the next start applies it to what the
    // game writes into this one. The full check, since a tree out of order passes the quick one
    // and then takes a write of a key it holds for a new key: a store of sixty rows checks in
    // well under a millisecond.
    const Row check = firstRow(db, "PRAGMA integrity_check");
    if (check.rc != SQLITE_ROW && check.rc != SQLITE_DONE) return fromError(db, check.rc, file);
    if (check.text != "ok") return {Verdict::Damaged, "corrupt", nullptr};
    // What a crash while creating the store leaves behind: take it over silently.
    if (blank) return {Verdict::Blank, {}, nullptr};
    // Ours by its marks but not by its shape (a view, a table without its key, a trigger): every
    // write would fail on every start, so it is as unusable as a damaged file.
    const Row kind = firstRow(db, "SELECT type FROM sqlite_master WHERE name = 'progress'");
    if (kind.rc == SQLITE_DONE) return {Verdict::Damaged, "missing its table", nullptr};
    if (kind.rc != SQLITE_ROW) return fromError(db, kind.rc, file);
    if (kind.text != "table") return {Verdict::Damaged, "its progress table is a " + kind.text, nullptr};
    const Row keys = firstRow(db, "SELECT sum(pk > 0) * 10 + sum(name = 'key' AND pk = 1) + "
                                  "100 * sum(name = 'value') FROM pragma_table_info('progress')");
    if (keys.rc != SQLITE_ROW) return fromError(db, keys.rc, file);
    if (keys.number != 111) return {Verdict::Damaged, "its progress table lacks its key or value column", nullptr};
    const Row triggers = firstRow(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
    if (triggers.rc != SQLITE_ROW) return fromError(db, triggers.rc, file);
    if (triggers.number != 0) return {Verdict::Damaged, "holds triggers", nullptr};
    // A key held twice means a tree out of order, which the check above should have caught.
    const Row twice = firstRow(db, "SELECT count(*) - count(DISTINCT key) FROM progress");
    if (twice.rc == SQLITE_ROW && twice.number != 0) return {Verdict::Damaged, "corrupt", nullptr};
    const Row bad = firstRow(db, kBadRows);
    if (bad.rc == SQLITE_ERROR) return {Verdict::Damaged, "missing its table", nullptr};
    if (bad.rc != SQLITE_ROW) return fromError(db, bad.rc, file);
    if (bad.number != 0) return {Verdict::Damaged, "holds a value that is not a 32-bit integer", nullptr};
    return {Verdict::Ours, {}, nullptr};
}

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// Under the write-ahead log the connection holds the file alone from its first read on, so
// SQLite keeps the log's index in its own memory instead of mapping a file beside the store.
DbHandle openHandle(const fs::path& file, StoreJournal journal, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbHandle db(raw);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(raw, kBusyWaitMs);
        if (journal == StoreJournal::WriteAhead) rc = firstRow(raw, "PRAGMA locking_mode = EXCLUSIVE").rc;
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    return db;
}

// Judges an existing file without rewriting it: no journal mode switch, no checkpoint on close.
Inspection inspect(const fs::path& file, StoreJournal journal) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) return {Verdict::Blank, {}, nullptr};
    // A link is moved aside as it is, never followed into somewhere else. A folder is the player's
    // own and stays; a pipe or a device is refused unopened, since opening a pipe waits for ever.
    if (status.type() == fs::file_type::symlink) return {Verdict::Damaged, "a symbolic link, not a file", nullptr};
    if (status.type() != fs::file_type::regular)
        return {Verdict::Failed, describe("open", file, "it is not a file"), nullptr};
    // SQLite would take an empty file for a new one and delete the log beside it unread: that is
    // a store another program emptied while its last saves were still in the log.
    if (sizeOf(file) == 0 && sizeOf(withSuffix(file, "-wal")) > 32)
        return {Verdict::Damaged, "emptied while its log still held saves", nullptr};
    int rc = SQLITE_OK;
    DbHandle db = openHandle(file, journal, SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) return {Verdict::Failed, describe(db.get(), file, "open"), nullptr};
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Inspection found = judgeContents(db.get(), file);
    if (found.verdict == Verdict::Ours || found.verdict == Verdict::Blank) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        found.db = std::move(db);
    }
    return found;
}

DbHandle createFile(const fs::path& file, StoreJournal journal, std::string& error) {
    int rc = SQLITE_OK;
    DbHandle db = openHandle(file, journal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc != SQLITE_OK) {
        error = describe(db.get(), file, "create");
        return nullptr;
    }
    return db;
}

// Each commit reaches the log with one write and no wait for the disk, which is enough to
// outlive the process being killed at any moment; only gathering the log into the file waits
// for the disk (synchronous=NORMAL), which is what keeps a power cut from tearing the file.
// Under the rollback journal the journal is deleted at the end of every commit, so between
// commits the store file alone holds everything.
bool configure(sqlite3* db, StoreJournal journal) {
    const bool writeAhead = journal == StoreJournal::WriteAhead;
    const char* mode = writeAhead ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE";
    return firstRow(db, mode).rc == SQLITE_ROW &&
           sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
           (!writeAhead || sqlite3_wal_autocheckpoint(db, kCheckpointPages) == SQLITE_OK);
}

// The schema goes in one transaction with our marks, so a crash leaves either a blank file or a
// whole store. On failure `why` gets SQLite's message and `code` its code, taken before the
// rollback replaces them.
bool setUp(sqlite3* db, StoreJournal journal, bool blank, std::string& why, int& code) {
    if (configure(db, journal) && (!blank || sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK)) {
        return true;
    }
    why = sqlite3_errmsg(db);
    code = sqlite3_extended_errcode(db);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace

std::string recoveryMessage(const StoreRecovery& recovery) {
    std::string line = "palisade: the progress store " + recovery.original.string();
    if (!recovery.progressKept) {
        return line + " was damaged (" + recovery.reason + "); moved it to " + recovery.movedTo.string() +
               " and started a fresh one";
    }
    line += " was " + recovery.reason + " by another program while the game ran; ";
    if (!recovery.movedTo.empty()) line += "moved what was left to " + recovery.movedTo.string() + " and ";
    return line + "wrote all the progress into a fresh one, so nothing is lost";
}

struct SqliteStore::Connection {
    DbHandle db;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;

    explicit Connection(DbHandle handle) : db(std::move(handle)) {}
    ~Connection() {
        for (sqlite3_stmt* stmt : {begin, commit, rollback, upsert}) sqlite3_finalize(stmt);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool prepare() {
        return prepareOne("BEGIN", begin) && prepareOne("COMMIT", commit) && prepareOne("ROLLBACK", rollback) &&
               prepareOne(kUpsert, upsert);
    }
    bool prepareOne(const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    }
    // Runs a kept statement to completion and makes it ready for the next use; a failure's
    // code and words are kept, since a rollback after it would replace SQLite's own.
    bool run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            failureCode = sqlite3_extended_errcode(db.get());
            failure = sqlite3_errmsg(db.get());
        }
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    }
    int failureCode = SQLITE_OK;
    std::string failure;
};

namespace {

template <typename Map> bool loadValues(sqlite3* db, Map& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int size = sqlite3_column_bytes(stmt, 0);
        out.emplace(std::string(key, static_cast<std::size_t>(size)), sqlite3_column_int(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Moves a damaged file (and its companions) aside for `result`. False, with `result.error` set,
// when the move did not finish.
bool setAside(const fs::path& file, const std::string& reason, StoreOpenResult& result) {
    std::error_code ec;
    StoreRecovery recovery{file, {}, reason};
    const bool moved = moveAside(file, kStoreFiles, recovery.movedTo, result.error);
    // Even a half-finished move must tell the caller where the file went.
    if (fs::exists(fs::symlink_status(recovery.movedTo, ec))) result.recovery = std::move(recovery);
    return moved;
}

// Gets a connection to a file that is ours or blank, set up for `journal`, moving a damaged one
// aside first. A blank file is checked again once the schema is in, as the next start will check
// it, and moved aside too if it fails. On failure returns null with `result.error` set.
DbHandle claimFile(const fs::path& file, StoreJournal journal, StoreOpenResult& result) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Inspection found = inspect(file, journal);
        if (found.verdict == Verdict::Failed) {
            result.error = found.detail;
            return nullptr;
        }
        if (found.verdict == Verdict::Damaged && !setAside(file, found.detail, result)) return nullptr;
        const bool blank = found.verdict != Verdict::Ours;
        DbHandle db = found.db != nullptr ? std::move(found.db) : createFile(file, journal, result.error);
        if (db == nullptr) return nullptr;
        std::string why;
        int code = SQLITE_OK;
        if (!setUp(db.get(), journal, blank, why, code)) {
            result.error =
                describe("set up", file, meansDiskFull(code, file) ? fullDisk(file, " and start the game again") : why);
            return nullptr;
        }
        if (!blank) return db;
        Inspection made = judgeContents(db.get(), file);
        if (made.verdict == Verdict::Ours) return db;
        if (made.verdict == Verdict::Failed) {
            result.error = made.detail;
            return nullptr;
        }
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.reset();
        if (!setAside(file, made.detail, result)) return nullptr;
    }
    result.error = describe("set up", file, "a fresh store fails its own check");
    return nullptr;
}

} // namespace

StoreOpenResult SqliteStore::open(const std::filesystem::path& file, StoreJournal journal) {
    StoreOpenResult result;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        result.error =
            "cannot create the folder " + file.parent_path().string() + " for the progress store: " + ec.message();
        return result;
    }
    StoreLock lock = StoreLock::take(file, result.error);
    if (!lock.held()) return result;
    DbHandle db = claimFile(file, journal, result);
    if (db == nullptr) return result;
    auto connection = std::make_unique<Connection>(std::move(db));
    ValueMap values;
    if (!connection->prepare() || !loadValues(connection->db.get(), values)) {
        result.error = describe(connection->db.get(), file, "read");
        return result;
    }
    sqlite3* const raw = connection->db.get();
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(file, journal, std::move(lock), std::move(connection), std::move(values)));
    if (journal == StoreJournal::WriteAhead) {
        // What a killed run left in the log goes into the file now, while nobody waits for a frame.
        sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (!store->takeInOldJournal(result)) return result;
        store->markFiles();
    }
    // Past the start-up, a write that finds the file locked gives up at once and is retried by
    // the next flush: a save must never freeze the frames it runs in.
    sqlite3_busy_timeout(raw, 0);
    result.store = std::move(store);
    return result;
}

// An older version kept its last saves in a flush journal beside the store; they go in with one
// commit, and then the journal goes. One that is not such a journal is moved aside.
bool SqliteStore::takeInOldJournal(StoreOpenResult& result) {
    const fs::path journal = withSuffix(m_file, kOldJournalSuffix);
    OldFlushJournal old = readOldFlushJournal(journal);
    if (!old.found) return true;
    if (!old.error.empty()) {
        result.error = old.error;
        return false;
    }
    if (!old.damage.empty()) {
        StoreRecovery recovery{journal, {}, old.damage};
        const bool moved = moveAside(journal, std::array<const char*, 1>{""}, recovery.movedTo, result.error);
        if (present(recovery.movedTo)) result.recovery = std::move(recovery);
        return moved;
    }
    for (const auto& [key, value] : old.values) setInt(key, value);
    if (!flush()) {
        const std::string why =
            meansDiskFull(m_db->failureCode, m_file) ? fullDisk(m_file, " and start the game again") : m_db->failure;
        result.error = "cannot take in the saves of the old flush journal " + journal.string() + ": " + why;
        return false;
    }
    std::error_code ec;
    fs::remove(journal, ec);
    return true;
}

StoreLock StoreLock::take(const fs::path& file, std::string& error) {
    StoreLock lock;
    const fs::path lockFile(file.string() + ".lock");
    lock.m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock.m_fd < 0) {
        error = "cannot open " + lockFile.string() + " to claim the progress store: " + std::strerror(errno);
        return lock;
    }
    if (::flock(lock.m_fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "the progress store " + file.string() +
                                           " is in use by another copy of the game; close that one first"
                                     : "cannot claim the progress store " + file.string() + ": " + std::strerror(errno);
        ::close(lock.m_fd);
        lock.m_fd = -1;
    }
    return lock;
}

StoreLock::StoreLock(StoreLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    if (m_fd >= 0) ::close(m_fd);
}

SqliteStore::SqliteStore(std::filesystem::path file, StoreJournal journal, StoreLock lock,
                         std::unique_ptr<Connection> connection, ValueMap values)
    : m_file(std::move(file)), m_watched{m_file.string(), m_file.string() + "-wal"}, m_journal(journal),
      m_lock(std::move(lock)), m_db(std::move(connection)), m_values(std::move(values)) {}

SqliteStore::~SqliteStore() {
    if (keepThroughChanges()) flush();
    // Files another program changed after all are not ours to gather the log into.
    if (m_db != nullptr && m_journal == StoreJournal::WriteAhead && !checkFiles(true).empty())
        sqlite3_db_config(m_db->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (m_logFd >= 0) ::close(m_logFd);
}

bool SqliteStore::flushWaiting(int milliseconds) {
    if (!keepThroughChanges()) return false;
    sqlite3_busy_timeout(m_db->db.get(), milliseconds);
    const bool done = flush();
    // Kept either way; gathering the log now only leaves less for the next start.
    if (done && m_journal == StoreJournal::WriteAhead) {
        sqlite3_wal_checkpoint_v2(m_db->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        markFiles();
    }
    sqlite3_busy_timeout(m_db->db.get(), 0);
    return done;
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t fallback) {
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    auto found = m_values.find(key);
    if (found != m_values.end() && found->second == value) return;
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    if (m_pending.find(key) == m_pending.end()) m_pending.emplace(key);
}

bool SqliteStore::flush() {
    if (m_db == nullptr) return reopenFresh();
    if (m_pending.empty()) return true;
    const bool watch = m_journal == StoreJournal::WriteAhead;
    std::string changed = watch ? checkFiles() : std::string();
    if (!changed.empty()) return startAfresh(changed);
    if (!commitPending()) return failedFlush();
    if (watch) changed = checkFiles(true);
    return changed.empty() || startAfresh(changed);
}

// One transaction with every pending key; a failure rolls it back and keeps them pending.
bool SqliteStore::commitPending() {
    if (!m_db->run(m_db->begin) || !writeRows(m_pending) || !m_db->run(m_db->commit)) {
        rollbackIfOpen();
        return false;
    }
    m_pending.clear();
    ++m_commits;
    m_lastFlushFailed = false;
    return true;
}

bool SqliteStore::failedFlush() {
    m_lastFlushFailed = true;
    m_diskFull = meansDiskFull(m_db->failureCode, m_file);
    m_lastError = m_diskFull ? fullDisk(m_file, "; the game tries again with each save") : m_db->failure;
    return false;
}

// A log cut short while a commit was being written is as long again afterwards, with a hole
// where the cut-off part was: SQLite writes it from start to end, so it never has one itself.
bool SqliteStore::logHasHole(const struct stat& info) {
#ifdef SEEK_HOLE
    if (m_logFd < 0 || m_logInode != info.st_ino || m_logDevice != info.st_dev) {
        if (m_logFd >= 0) ::close(m_logFd);
        m_logFd = ::open(m_watched[1].c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat held {};
        if (m_logFd < 0 || ::fstat(m_logFd, &held) != 0) return false;
        m_logInode = held.st_ino;
        m_logDevice = held.st_dev;
        if (held.st_ino != info.st_ino || held.st_dev != info.st_dev) return false;
    }
    const off_t hole = ::lseek(m_logFd, 0, SEEK_HOLE);
    return hole >= 0 && hole < info.st_size;
#else
    (void)info;
    return false;
#endif
}

void SqliteStore::markFiles() {
    m_marks = {};
    checkFiles();
}

// How another program changed the store or its log since they were last looked at, or "" when
// it did not; then they are marked as they are now. The store itself only ever makes either file
// longer, so the files are looked at before each commit and again after it (`afterCommit`, when
// the log is also looked at for a hole), for a change made while it ran.
std::string SqliteStore::checkFiles(bool afterCommit) {
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        FileMark& mark = m_marks[i];
        struct stat info {};
        const bool there = ::lstat(m_watched[i].c_str(), &info) == 0;
        const bool store = i == 0;
        if (mark.present) {
            if (!there) return store ? "removed" : "left without its log";
            if (info.st_dev != mark.device || info.st_ino != mark.inode)
                return store ? "replaced" : "given another log";
            if (static_cast<std::uintmax_t>(info.st_size) < mark.size)
                return store ? "cut short" : "cut short in its log";
            if (!store && afterCommit && logHasHole(info)) return "cut short in its log";
        }
        mark = {there, there ? info.st_dev : 0, there ? info.st_ino : 0,
                there ? static_cast<std::uintmax_t>(info.st_size) : 0};
    }
    return {};
}

// The files are no longer the ones the store wrote: whatever is at their names is moved aside
// untouched, and every value the game holds goes into a fresh store in one commit. Nothing is
// written into the old files on the way, not even by closing them.
bool SqliteStore::startAfresh(const std::string& why) {
    rollbackIfOpen();
    sqlite3_db_config(m_db->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_db.reset();
    StoreRecovery recovery{m_file, {}, why, true};
    const bool moved = moveAside(m_file, kStoreFiles, recovery.movedTo, m_lastError);
    bool anyMoved = false;
    for (const char* suffix : kStoreFiles) anyMoved = anyMoved || present(withSuffix(recovery.movedTo, suffix));
    if (!anyMoved) recovery.movedTo.clear();
    m_unreported = std::move(recovery);
    if (!moved) {
        m_lastFlushFailed = true;
        return false;
    }
    return reopenFresh();
}

// Starts the fresh store that startAfresh asked for, with every value in it, and tells the
// listener once that is done.
bool SqliteStore::reopenFresh() {
    m_lastFlushFailed = true;
    StoreOpenResult made;
    DbHandle db = claimFile(m_file, m_journal, made);
    if (db == nullptr) {
        m_lastError = made.error;
        return false;
    }
    auto connection = std::make_unique<Connection>(std::move(db));
    if (!connection->prepare()) {
        m_lastError = describe(connection->db.get(), m_file, "set up");
        return false;
    }
    m_db = std::move(connection);
    sqlite3_busy_timeout(m_db->db.get(), 0);
    markFiles();
    for (const auto& [key, value] : m_values) m_pending.insert(key);
    if (!commitPending()) return failedFlush();
    markFiles();
    if (m_unreported && m_listener) m_listener(*m_unreported);
    m_unreported.reset();
    return true;
}

// For the last flush: another program's change is looked for even with nothing pending, since
// closing would gather the log into whatever is at the store's name now.
bool SqliteStore::keepThroughChanges() {
    if (m_journal != StoreJournal::WriteAhead) return true;
    if (m_db == nullptr) return reopenFresh();
    const std::string changed = checkFiles(true);
    return changed.empty() || startAfresh(changed);
}

std::int64_t SqliteStore::rowWrites() const { return m_db != nullptr ? sqlite3_total_changes64(m_db->db.get()) : 0; }

bool SqliteStore::inTransaction() const { return sqlite3_get_autocommit(m_db->db.get()) == 0; }

bool SqliteStore::writeRow(std::string_view key, std::int32_t value) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text(m_db->upsert, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_db->upsert, 2, value);
    return m_db->run(m_db->upsert);
}

bool SqliteStore::writeRows(const KeySet& keys) {
    for (const std::string& key : keys) {
        if (!writeRow(key, m_values.find(key)->second)) return false;
    }
    return true;
}

void SqliteStore::rollbackIfOpen() {
    if (inTransaction()) m_db->run(m_db->rollback);
}

} // namespace palisade
