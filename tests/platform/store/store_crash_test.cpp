// Kills a process that is saving, over and over, and checks that every flush it saw succeed
// survived and that the store is never taken for damaged afterwards.
#ifdef __linux__

#include "platform/store/sqlite_store.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace palisade {
namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 60;
constexpr int kRounds = 60;

std::string keyName(int index) { return "key" + std::to_string(index); }

void report(int out, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(4);
}

// Saves like the game does, all keys each followed by a flush, with values that only grow, and
// reports each flush only after it returned. `gatherEvery` flushes, if not 0, the log is gathered
// into the file as at exit, so that many kills land inside that.
[[noreturn]] void saveUntilKilled(const fs::path& file, int gatherEvery, int out) {
    ::alarm(20); // never outlive a parent that failed to kill us
    StoreOpenResult opened = SqliteStore::open(file);
    if (opened.store == nullptr || opened.recovery.has_value()) {
        report(out, "!open " + (opened.recovery ? recoveryMessage(*opened.recovery) : opened.error));
        ::_exit(2);
    }
    SqliteStore& store = *opened.store;
    std::int32_t value = 0;
    for (int i = 0; i < kKeyCount; ++i) value = std::max(value, store.getInt(keyName(i)));
    for (;;) {
        ++value;
        for (int i = 0; i < kKeyCount; ++i) {
            store.setInt(keyName(i), value);
            if (!store.flush()) {
                report(out, "!flush");
                ::_exit(3);
            }
            report(out, keyName(i) + "=" + std::to_string(value));
            if (gatherEvery != 0 && i % gatherEvery == 0 && !store.flushWaiting(0)) {
                report(out, "!gather");
                ::_exit(3);
            }
        }
    }
}

struct Write {
    int key = 0;
    std::int32_t value = 0;
};

// What one killed child reported, in order.
class ChildReports {
public:
    void feed(const char* bytes, std::size_t size) {
        m_buffer.append(bytes, size);
        for (std::size_t end; (end = m_buffer.find('\n')) != std::string::npos; m_buffer.erase(0, end + 1)) {
            parse(m_buffer.substr(0, end));
        }
    }
    const std::vector<Write>& writes() const { return m_writes; }
    const std::string& complaint() const { return m_complaint; }

private:
    void parse(const std::string& line) {
        if (line.rfind("key", 0) != 0) {
            m_complaint = line;
            return;
        }
        const std::size_t equals = line.find('=');
        m_writes.push_back({std::stoi(line.substr(3, equals - 3)), std::stoi(line.substr(equals + 1))});
    }
    std::string m_buffer;
    std::vector<Write> m_writes;
    std::string m_complaint;
};

// Reads what the child says until `deadline`, then kills it and reads the rest of the pipe.
ChildReports killAfter(pid_t child, int in, std::chrono::steady_clock::time_point deadline) {
    ChildReports reports;
    char chunk[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{in, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got <= 0) break;
        reports.feed(chunk, static_cast<std::size_t>(got));
    }
    ::kill(child, SIGKILL);
    for (ssize_t got; (got = ::read(in, chunk, sizeof chunk)) > 0;) reports.feed(chunk, static_cast<std::size_t>(got));
    return reports;
}

// The write the child was busy with when it died: it may or may not have reached the file.
Write nextWrite(const std::vector<Write>& writes, const std::map<int, std::int32_t>& before) {
    if (writes.empty()) {
        std::int32_t highest = 0;
        for (const auto& [key, value] : before) highest = std::max(highest, value);
        return {0, highest + 1};
    }
    const Write last = writes.back();
    return last.key + 1 < kKeyCount ? Write{last.key + 1, last.value} : Write{0, last.value + 1};
}

// Saving as the game does, and gathering the log into the file every few flushes besides.
class StoreCrashTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Logs, StoreCrashTest, ::testing::Values(0, 7), [](const ::testing::TestParamInfo<int>& info) {
    return info.param == 0 ? "Usual" : "GatheringEveryFewFlushes";
});

TEST_P(StoreCrashTest, EveryReportedFlushSurvivesSigkill) {
    const test::ScratchDir scratch("crash-" + std::to_string(GetParam()));
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "progress.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);

    std::map<int, std::int32_t> stored; // what the file held after the previous kill
    std::size_t reported = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(file, GetParam(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        const ChildReports reports = killAfter(child, pipeEnds[0], deadline);
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(reports.complaint(), "");
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;

        std::map<int, std::int32_t> expected = stored;
        for (const Write& write : reports.writes()) expected[write.key] = write.value;
        const Write maybe = nextWrite(reports.writes(), stored);
        reported += reports.writes().size();

        StoreOpenResult opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        ASSERT_FALSE(opened.recovery.has_value()) << recoveryMessage(*opened.recovery);
        stored.clear();
        for (int key = 0; key < kKeyCount; ++key) {
            const std::int32_t value = opened.store->getInt(keyName(key), -1);
            if (value != -1) stored[key] = value;
            const std::int32_t want = expected.count(key) != 0 ? expected[key] : -1;
            if (key == maybe.key && value == maybe.value) continue;
            ASSERT_EQ(value, want) << keyName(key) << " after " << reports.writes().size() << " reports";
        }
    }
    EXPECT_GT(reported, static_cast<std::size_t>(kRounds)) << "the child hardly ever got to save";
}

} // namespace
} // namespace palisade

#endif
