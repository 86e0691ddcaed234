// What one save of the game's progress costs: our SQLite store against the two stores a careful
// engineer would write instead, each holding the values in memory and making a flush durable
// only when something changed since the last one. Both baselines survive the process being
// killed after any flush they report done, as ours does, and none waits for the disk on a
// flush. All three run here, in one program, on the same disk, with the same calls.
#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace palisade {
namespace {

namespace fs = std::filesystem;

// The keys the game writes on every save, in the order it writes them.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {"Kills",
                                     "Casualties",
                                     "UnlockCannon",
                                     "UnlockCannoneer",
                                     "UnlockGatling",
                                     "FenceHealth",
                                     "ArmouredLock",
                                     "CannoneerLock",
                                     "BoomerLock",
                                     "GatlingLock",
                                     "GameCounter",
                                     "UpgradePoints",
                                     "AP"};
    for (int i = 1; i <= 15; ++i) keys.push_back("ChallengeCompleted" + std::to_string(i));
    for (int i = 1; i <= 32; ++i) keys.push_back("lvl" + std::to_string(i) + "completed");
    return keys;
}

const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = gameKeys();
    return all;
}

fs::path benchDir() {
    static const fs::path dir = fs::temp_directory_path() / ("palisade-bench-store-" + std::to_string(::getpid()));
    return dir;
}

// The part both baselines share: the values in memory, and the keys changed since the last
// flush, which is all a flush hands on.
class ChangedKeysStore : public KeyValueStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t fallback) override {
        const auto found = m_values.find(key);
        return found == m_values.end() ? fallback : found->second;
    }
    void setInt(std::string_view key, std::int32_t value) override {
        const auto found = m_values.find(key);
        if (found != m_values.end() && found->second == value) return;
        const auto at = m_values.insert_or_assign(std::string(key), value).first;
        m_changed.push_back(&*at);
    }
    bool flush() override {
        if (m_changed.empty()) return true;
        m_failed = !keep(m_changed);
        if (!m_failed) m_changed.clear();
        return !m_failed;
    }
    bool lastFlushFailed() const override { return m_failed; }

protected:
    using Entry = std::pair<const std::string, std::int32_t>;
    virtual bool keep(const std::vector<Entry*>& changed) = 0;

private:
    std::map<std::string, std::int32_t, std::less<>> m_values;
    std::vector<Entry*> m_changed;
    bool m_failed = false;
};

// Baseline one: one SQLite commit per flush that has changes, in the write-ahead log with
// synchronous=NORMAL, SQLite's own advice for a store that must survive the program dying.
class WalCommitStore final : public ChangedKeysStore {
public:
    explicit WalCommitStore(const fs::path& file) {
        sqlite3_open(file.c_str(), &m_db);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "BEGIN", -1, &m_begin, nullptr);
        sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr);
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &m_upsert, nullptr);
    }
    ~WalCommitStore() override {
        for (sqlite3_stmt* stmt : {m_begin, m_commit, m_upsert}) sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    WalCommitStore(const WalCommitStore&) = delete;
    WalCommitStore& operator=(const WalCommitStore&) = delete;

private:
    bool keep(const std::vector<Entry*>& changed) override {
        bool ok = run(m_begin);
        for (const Entry* entry : changed) {
            if (!ok) break;
            sqlite3_bind_text(m_upsert, 1, entry->first.data(), static_cast<int>(entry->first.size()), SQLITE_STATIC);
            sqlite3_bind_int(m_upsert, 2, entry->second);
            ok = run(m_upsert);
        }
        if (ok) return run(m_commit);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    static bool run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

// Baseline two: an append-only log, one write() of the changed "key value" lines per flush; the
// last line for a key wins when it is read back.
class AppendLogStore final : public ChangedKeysStore {
public:
    explicit AppendLogStore(const fs::path& file)
        : m_fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~AppendLogStore() override { ::close(m_fd); }
    AppendLogStore(const AppendLogStore&) = delete;
    AppendLogStore& operator=(const AppendLogStore&) = delete;

private:
    bool keep(const std::vector<Entry*>& changed) override {
        m_text.clear();
        for (const Entry* entry : changed) {
            m_text += entry->first;
            m_text += ' ';
            m_text += std::to_string(entry->second);
            m_text += '\n';
        }
        return ::write(m_fd, m_text.data(), m_text.size()) == static_cast<ssize_t>(m_text.size());
    }
    int m_fd;
    std::string m_text;
};

// One save as the game makes it: every key written and flushed, one value changed since the
// last save (a different key each time).
void runSaves(benchmark::State& state, KeyValueStore& store) {
    std::vector<std::int32_t> values(keys().size(), 0);
    for (std::size_t i = 0; i < keys().size(); ++i) store.setInt(keys()[i], 0);
    store.flush();
    std::size_t save = 0;
    for (auto _ : state) {
        ++values[save++ % values.size()];
        for (std::size_t i = 0; i < keys().size(); ++i) {
            store.setInt(keys()[i], values[i]);
            if (!store.flush()) {
                state.SkipWithError("flush failed");
                return;
            }
        }
    }
}

void BM_SqliteStoreSave(benchmark::State& state) {
    StoreOpenResult opened = SqliteStore::open(benchDir() / "progress.db");
    if (opened.store == nullptr) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    runSaves(state, *opened.store);
}

void BM_WalCommitSave(benchmark::State& state) {
    WalCommitStore store(benchDir() / "baseline.db");
    runSaves(state, store);
}

void BM_AppendLogSave(benchmark::State& state) {
    AppendLogStore store(benchDir() / "baseline.log");
    runSaves(state, store);
}

constexpr int kRepetitions = 15;

// Interleaved rounds, so a machine that slows down halfway weighs on all three alike.
void registerAll() {
    for (int round = 0; round < kRepetitions; ++round) {
        for (auto [name, fn] :
             {std::pair{"BM_SqliteStoreSave", &BM_SqliteStoreSave}, std::pair{"BM_WalCommitSave", &BM_WalCommitSave},
              std::pair{"BM_AppendLogSave", &BM_AppendLogSave}}) {
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond)->MinTime(0.2);
        }
    }
}

// Prints as usual and keeps every round of each benchmark, for the medians.
class RoundsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) rounds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }
    double median(const std::string& name) {
        std::vector<double>& all = rounds[name];
        if (all.empty()) return 0.0;
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    }
    std::map<std::string, std::vector<double>> rounds;
};

} // namespace
} // namespace palisade

int main(int argc, char** argv) {
    using palisade::benchDir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::filesystem::create_directories(benchDir());
    palisade::registerAll();
    palisade::RoundsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());

    const double ours = reporter.median("BM_SqliteStoreSave");
    const double wal = reporter.median("BM_WalCommitSave");
    const double log = reporter.median("BM_AppendLogSave");
    if (ours <= 0.0 || wal <= 0.0 || log <= 0.0) return 0;
    constexpr double kFrameUs = 1e6 / 60.0;
    std::printf("median save (60 writes and flushes, one value changed), wall time: sqlite store %.2f us "
                "(%.3f %% of a 60 Hz frame), WAL commit %.2f us, append-only log %.2f us\n",
                ours, 100.0 * ours / kFrameUs, wal, log);
    std::printf("baseline 1, one SQLite WAL commit (synchronous=NORMAL) per flush with changes: the same "
                "work, since it keeps the same values through a kill with the same calls on the same disk\n");
    std::printf("ratio WAL commit/sqlite store: %.2fx\n", wal / ours);
    std::printf("baseline 2, an append-only log with one write() per flush with changes: the same work, "
                "since it keeps the same values through a kill with the same calls on the same disk\n");
    std::printf("ratio append-only log/sqlite store: %.2fx\n", log / ours);
    std::printf("target: a save under 0.1 %% of a 60 Hz frame (%.1f us)\n", kFrameUs / 1000.0);
    return 0;
}
