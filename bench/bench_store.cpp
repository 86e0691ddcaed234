// What one save of the game's progress costs: our SQLite store (each flush copied into its
// memory-mapped flush journal, which is folded into SQLite whenever it has grown past its mark,
// folds included in the time) against the careful plain way of keeping a file, rewriting it whole
// on a flush when a value changed since the last one. Both run here, in one program, on the same
// disk.
#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

// The honest simple alternative: the map in memory, and on a flush after a change the whole file
// written to a temporary name and renamed over the old one; a flush with nothing changed writes
// nothing. Like ours it survives the process being killed and, like ours, does not fsync.
class RewriteFileStore final : public KeyValueStore {
public:
    explicit RewriteFileStore(fs::path file) : file_(std::move(file)), temp_(file_.string() + ".tmp") {}

    std::int32_t getInt(std::string_view key, std::int32_t fallback) override {
        const auto found = values_.find(key);
        return found == values_.end() ? fallback : found->second;
    }
    void setInt(std::string_view key, std::int32_t value) override {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            values_.emplace(std::string(key), value);
            dirty_ = true;
        } else if (found->second != value) {
            found->second = value;
            dirty_ = true;
        }
    }
    bool lastFlushFailed() const override { return false; }
    bool flush() override {
        if (!dirty_) return true;
        text_.clear();
        for (const auto& [key, value] : values_) {
            text_ += key;
            text_ += ' ';
            text_ += std::to_string(value);
            text_ += '\n';
        }
        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool written = ::write(fd, text_.data(), text_.size()) == static_cast<ssize_t>(text_.size());
        const bool saved = ::close(fd) == 0 && written && std::rename(temp_.c_str(), file_.c_str()) == 0;
        if (saved) dirty_ = false;
        return saved;
    }

private:
    fs::path file_;
    std::string temp_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    std::string text_;
    bool dirty_ = true;
};

// One save as the game makes it: every key written and flushed, one value changed since the
// last save (a different key each time).
template <typename Store> void runSaves(benchmark::State& state, Store& store) {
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

void BM_CarefulRewriteSave(benchmark::State& state) {
    RewriteFileStore store(benchDir() / "progress.txt");
    runSaves(state, store);
}

constexpr int kRepetitions = 15;

BENCHMARK(BM_SqliteStoreSave)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CarefulRewriteSave)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Prints as usual and keeps each benchmark's median for the ratio line.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace
} // namespace palisade

int main(int argc, char** argv) {
    using palisade::benchDir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::filesystem::create_directories(benchDir());
    palisade::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());

    const auto ours = reporter.medians.find("BM_SqliteStoreSave");
    const auto baseline = reporter.medians.find("BM_CarefulRewriteSave");
    if (ours == reporter.medians.end() || baseline == reporter.medians.end() || ours->second <= 0.0) return 0;
    std::printf("median save: sqlite store %.2f us, whole-file rewrite when changed %.2f us\n", ours->second,
                baseline->second);
    std::printf("ratio whole-file rewrite/sqlite store: %.1fx (target 100x or more)\n",
                baseline->second / ours->second);
    return 0;
}
