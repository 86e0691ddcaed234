#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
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

std::string describe(sqlite3* db, const fs::path& file, const char* doing) {
    return describe(doing, file, db != nullptr ? sqlite3_errmsg(db) : "out of memory");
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

// The store's companions: SQLite's log and its index, and our flush journal.
constexpr std::array<const char*, 4> kStoreFiles = {"", "-wal", "-shm", ".flushes"};
constexpr const char* kJournalSuffix = ".flushes";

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
        if (*suffix != '\0' && !present(from)) continue;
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
    // What a crash while creating the store leaves behind: take it over silently.
    if (appId.number == 0 && version.number == 0 && objects.number == 0) return {Verdict::Blank, {}, nullptr};
    if (appId.number != kApplicationId) return {Verdict::Damaged, "a database of another kind", nullptr};
    if (version.number != kSchemaVersion)
        return {Verdict::Damaged, "unknown layout version " + std::to_string(version.number), nullptr};
    const Row check = firstRow(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_ROW && check.rc != SQLITE_DONE) return fromError(db, check.rc, file);
    if (check.text != "ok") return {Verdict::Damaged, "corrupt", nullptr};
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
    // A tree out of order can hold a key twice and still pass the quick check; which copy a
    // write then finds is anyone's guess, so such a file is as damaged as a torn one.
    const Row twice = firstRow(db, "SELECT count(*) - count(DISTINCT key) FROM progress");
    if (twice.rc == SQLITE_ROW && twice.number != 0) return {Verdict::Damaged, "corrupt", nullptr};
    const Row bad = firstRow(db, kBadRows);
    if (bad.rc == SQLITE_ERROR) return {Verdict::Damaged, "missing its table", nullptr};
    if (bad.rc != SQLITE_ROW) return fromError(db, bad.rc, file);
    if (bad.number != 0) return {Verdict::Damaged, "holds a value that is not a 32-bit integer", nullptr};
    return {Verdict::Ours, {}, nullptr};
}

// Judges an existing file without rewriting it: no journal mode switch, no checkpoint on close.
Inspection inspect(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) return {Verdict::Blank, {}, nullptr};
    // A link is moved aside as it is, never followed into somewhere else. A folder is the player's
    // own and stays; a pipe or a device is refused unopened, since opening a pipe waits for ever.
    if (status.type() == fs::file_type::symlink) return {Verdict::Damaged, "a symbolic link, not a file", nullptr};
    if (status.type() != fs::file_type::regular)
        return {Verdict::Failed, describe("open", file, "it is not a file"), nullptr};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) return {Verdict::Failed, describe(raw, file, "open"), nullptr};
    sqlite3_busy_timeout(raw, kBusyWaitMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Inspection found = judgeContents(raw, file);
    if (found.verdict == Verdict::Ours || found.verdict == Verdict::Blank) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        found.db = std::move(db);
    }
    return found;
}

DbHandle createFile(const fs::path& file, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        error = describe(raw, file, "create");
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyWaitMs);
    return db;
}

// With the write-ahead log, SQLite is committed to only when the flush journal is folded in (once
// in a few thousand saves, and at exit), so each commit waits for the disk (synchronous=FULL): the
// journal is reset after the commit, and a power cut must not find the reset on the disk without
// the commit, which would lose the saves of the last fold and keep only later ones. Flushes never
// wait for the disk; what they write survives the process being killed at any moment. Under the
// rollback journal every flush is a commit, sixty per save, far too many to wait for the disk
// each time (synchronous=NORMAL); the journal is deleted at the end of every commit, so between
// commits the store file alone holds everything.
bool configure(sqlite3* db, StoreJournal journal) {
    const bool writeAhead = journal == StoreJournal::WriteAhead;
    const char* mode = writeAhead ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE";
    const char* sync = writeAhead ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    return firstRow(db, mode).rc == SQLITE_ROW && sqlite3_exec(db, sync, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The schema goes in one transaction with our marks, so a crash leaves either a blank file or a
// whole store. On failure `why` gets SQLite's message, taken before the rollback replaces it.
bool setUp(sqlite3* db, StoreJournal journal, bool blank, std::string& why) {
    if (configure(db, journal) && (!blank || sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK)) {
        return true;
    }
    why = sqlite3_errmsg(db);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace

std::string recoveryMessage(const StoreRecovery& recovery) {
    return "palisade: the progress store " + recovery.original.string() + " was damaged (" + recovery.reason +
           "); moved it to " + recovery.movedTo.string() + " and started a fresh one";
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
    // words are kept, since a rollback after it would replace SQLite's own.
    bool run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure = sqlite3_errmsg(db.get());
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    }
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

} // namespace

namespace {

// Gets a connection to a file that is ours or blank, moving a damaged one aside first. On failure
// returns null with `result.error` set.
DbHandle claimFile(const fs::path& file, StoreOpenResult& result, bool& blank) {
    std::error_code ec;
    Inspection found = inspect(file);
    blank = found.verdict != Verdict::Ours;
    if (found.verdict == Verdict::Failed) {
        result.error = found.detail;
        return nullptr;
    }
    if (found.verdict == Verdict::Damaged) {
        StoreRecovery recovery{file, {}, found.detail};
        const bool moved = moveAside(file, kStoreFiles, recovery.movedTo, result.error);
        // Even a half-finished move must tell the caller where the file went.
        if (fs::exists(fs::symlink_status(recovery.movedTo, ec))) result.recovery = std::move(recovery);
        if (!moved) return nullptr;
    }
    return found.db != nullptr ? std::move(found.db) : createFile(file, result.error);
}

// Opens the flush journal beside the store, moving a file there that is not one aside first. On
// failure returns null with `result.error` set.
std::unique_ptr<FlushJournal> openJournal(const fs::path& store, std::size_t bytes, StoreOpenResult& result) {
    const fs::path file = withSuffix(store, kJournalSuffix);
    FlushJournalOpen opened = FlushJournal::open(file, bytes);
    if (!opened.damage.empty()) {
        StoreRecovery recovery{file, {}, opened.damage};
        const bool moved = moveAside(file, std::array<const char*, 1>{""}, recovery.movedTo, result.error);
        if (present(recovery.movedTo)) result.recovery = std::move(recovery);
        if (!moved) return nullptr;
        opened = FlushJournal::open(file, bytes);
        if (!opened.damage.empty()) opened.error = describe("start", file, "a fresh flush journal is " + opened.damage);
    }
    result.error = opened.error;
    return std::move(opened.journal);
}

} // namespace

StoreOpenResult SqliteStore::open(const std::filesystem::path& file, StoreJournal journal,
                                  std::size_t flushJournalBytes) {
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
    bool blank = false;
    DbHandle db = claimFile(file, result, blank);
    if (db == nullptr) return result;
    std::string why;
    if (!setUp(db.get(), journal, blank, why)) {
        result.error = describe("set up", file, why);
        return result;
    }
    auto connection = std::make_unique<Connection>(std::move(db));
    ValueMap values;
    if (!connection->prepare() || !loadValues(connection->db.get(), values)) {
        result.error = describe(connection->db.get(), file, "read");
        return result;
    }
    std::unique_ptr<FlushJournal> flushes;
    if (journal == StoreJournal::WriteAhead) {
        flushes = openJournal(file, flushJournalBytes, result);
        if (flushes == nullptr) return result;
    }
    sqlite3* const raw = connection->db.get();
    const std::size_t foldAt = flushJournalBytes / 4;
    result.store.reset(
        new SqliteStore(file, std::move(lock), std::move(connection), std::move(values), std::move(flushes), foldAt));
    result.store->takeInJournal();
    // Past the start-up, a write that finds the file locked gives up at once and is retried by
    // the next flush: a save must never freeze the frames it runs in.
    sqlite3_busy_timeout(raw, 0);
    return result;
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

SqliteStore::SqliteStore(std::filesystem::path file, StoreLock lock, std::unique_ptr<Connection> connection,
                         ValueMap values, std::unique_ptr<FlushJournal> journal, std::size_t foldAt)
    : file_(std::move(file)), lock_(std::move(lock)), db_(std::move(connection)), values_(std::move(values)),
      journal_(std::move(journal)), foldAt_(foldAt) {}

SqliteStore::~SqliteStore() {
    flush();
    if (journal_ != nullptr) fold();
}

bool SqliteStore::flushWaiting(int milliseconds) {
    sqlite3_busy_timeout(db_->db.get(), milliseconds);
    const bool done = flush();
    // Kept either way; folding now only leaves less to take in at the next start.
    if (done && journal_ != nullptr) fold();
    sqlite3_busy_timeout(db_->db.get(), 0);
    return done;
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t fallback) {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
    if (journal_ != nullptr) return; // the next flush records it
    if (!transactionComplete_) return; // the next flush starts over and replays every pending key
    transactionComplete_ = inTransaction() ? writeRow(key, value) : beginAndReplay();
}

bool SqliteStore::flush() {
    if (pending_.empty()) return true;
    return journal_ != nullptr ? recordPending() : commitPending();
}

bool SqliteStore::recordPending() {
    entries_.clear();
    for (const std::string& key : pending_) entries_.push_back({key, values_.find(key)->second});
    if (!journal_->append(entries_)) {
        // Kept only if the journal can be folded first; the fold takes the pending writes along.
        if (!fold()) return failedFlush();
        lastFlushFailed_ = false;
        return true;
    }
    unfolded_.merge(pending_);
    pending_.clear();
    ++commits_;
    lastFlushFailed_ = false;
    // A fold refused by a lock held elsewhere is tried again by the next flush that records.
    if (journal_->used() >= foldAt_) fold();
    return true;
}

// What a run that ended without folding left in the journal goes into the file now.
void SqliteStore::takeInJournal() {
    if (journal_ == nullptr) return;
    for (const auto& [key, value] : journal_->recovered()) {
        values_.insert_or_assign(key, value);
        unfolded_.insert(key);
    }
    fold();
}

// Commits every value the journal holds and every pending one in one transaction; only then is
// the journal emptied, so a process killed in between replays values the file already has. A
// fold that fails leaves the journal and the pending writes as they were.
bool SqliteStore::fold() {
    if (unfolded_.empty() && pending_.empty()) return true;
    if (!db_->run(db_->begin) || !writeRows(unfolded_) || !writeRows(pending_) || !db_->run(db_->commit)) {
        rollbackIfOpen();
        return false;
    }
    journal_->reset();
    unfolded_.clear();
    ++folds_;
    if (!pending_.empty()) {
        pending_.clear();
        ++commits_;
    }
    return true;
}

bool SqliteStore::commitPending() {
    if (!transactionComplete_ || !inTransaction()) {
        rollbackIfOpen();
        transactionComplete_ = beginAndReplay();
        if (!transactionComplete_) return failedFlush();
    }
    if (!db_->run(db_->commit)) {
        // A commit that failed but kept the transaction (busy) is retried as it is; one that
        // rolled back has to be rebuilt from the pending keys.
        if (!inTransaction()) transactionComplete_ = false;
        return failedFlush();
    }
    pending_.clear();
    ++commits_;
    lastFlushFailed_ = false;
    return true;
}

bool SqliteStore::failedFlush() {
    lastFlushFailed_ = true;
    lastError_ = db_->failure;
    return false;
}

std::int64_t SqliteStore::rowWrites() const { return sqlite3_total_changes64(db_->db.get()); }

bool SqliteStore::inTransaction() const { return sqlite3_get_autocommit(db_->db.get()) == 0; }

bool SqliteStore::writeRow(std::string_view key, std::int32_t value) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text(db_->upsert, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(db_->upsert, 2, value);
    return db_->run(db_->upsert);
}

bool SqliteStore::writeRows(const KeySet& keys) {
    for (const std::string& key : keys) {
        if (!writeRow(key, values_.find(key)->second)) return false;
    }
    return true;
}

bool SqliteStore::beginAndReplay() {
    if (!db_->run(db_->begin)) return false;
    if (writeRows(pending_)) return true;
    rollbackIfOpen();
    return false;
}

void SqliteStore::rollbackIfOpen() {
    if (inTransaction()) db_->run(db_->rollback);
}

} // namespace palisade
