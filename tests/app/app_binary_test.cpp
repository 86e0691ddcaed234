// Runs the real program the way a player or a script does, and reads what it leaves behind.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "private_x_server.h"
#include "scratch_dir.h"

extern char** environ;

namespace palisade {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every file under `dir` with its bytes, to see that nothing was created or changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = readFile(entry.path());
    return files;
}

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class AppBinaryTest : public ::testing::Test {
protected:
    // Starts the program directly (no shell) with its output going to files, and waits; the
    // variables named in `unset` are left out of its environment.
    // `whileRunning`, when given, is called with the program's id once it has started.
    // `wrapper`, when given, is the program that starts it, with its own arguments before it.
    RunResult run(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                  const std::function<void(pid_t)>& whileRunning = {}, const std::vector<std::string>& wrapper = {}) {
        const std::string n = std::to_string(++m_runs);
        const fs::path out = m_dir / ("stdout-" + n + ".txt"), err = m_dir / ("stderr-" + n + ".txt");
        std::vector<std::string> argStore = wrapper;
        argStore.push_back(PALISADE_BINARY);
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);

        // The default data folder points into the test's folder, so no run can touch a real one.
        std::vector<std::string> envStore;
        const auto dropped = [&](const char* entry) {
            if (std::strncmp(entry, "XDG_DATA_HOME=", 14) == 0) return true;
            for (const std::string& name : unset)
                if (std::strncmp(entry, (name + "=").c_str(), name.size() + 1) == 0) return true;
            return false;
        };
        for (char** e = environ; *e; ++e)
            if (!dropped(*e)) envStore.emplace_back(*e);
        envStore.push_back("XDG_DATA_HOME=" + (m_dir / "xdg").string());
        std::vector<char*> envp;
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        RunResult result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
            return result;
        }
        if (whileRunning) whileRunning(pid);
        // A run that should end on its own but does not is stopped, and fails the test.
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 1200 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) ::usleep(50000);
        if (ended == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end by itself within a minute";
        } else if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        }
        result.out = readFile(out);
        result.err = readFile(err);
        return result;
    }

    RunResult headless(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--headless", "--scene",       "0", "--seconds", "2",
                                         "--data-dir", dataDir.string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }

    // A copy of the game's content with one scene broken: the last scene of the build list
    // gains an object whose component names a class that does not exist. Returns the scene's
    // file and the pointer of the fault.
    std::pair<std::string, std::string> brokenContent() {
        const fs::path content = contentCopy();
        fs::copy(PALISADE_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        const auto build = nlohmann::json::parse(readFile(content / "build.json"));
        const std::string sceneFile = build["scenes"].back().get<std::string>();
        auto scene = nlohmann::json::parse(readFile(content / "scenes" / sceneFile));
        auto& objects = scene["objects"];
        if (objects.is_null()) objects = nlohmann::json::array();
        objects.push_back({{"name", "Broken"}, {"components", {{{"type", "NoSuchComponent"}}}}});
        writeFile(content / "scenes" / sceneFile, scene.dump(2));
        return {"scenes/" + sceneFile, "/objects/" + std::to_string(objects.size() - 1) + "/components/0/type"};
    }

    fs::path contentCopy() const { return m_dir / "content"; }

private:
    test::ScratchDir m_scratch{std::string("app-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    fs::path m_dir = m_scratch.path();
    int m_runs = 0;

protected:
    fs::path dataDir = m_dir / "data";
};

TEST_F(AppBinaryTest, HeadlessRunPrintsOneSummaryLine) {
    const RunResult r = headless({"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const auto summary = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(summary.at("scene"), 0);
    EXPECT_EQ(summary.at("seed"), 7);
    EXPECT_EQ(summary.at("seconds"), 2.0);
    EXPECT_EQ(summary.at("frames"), 120);
    EXPECT_TRUE(fs::exists(dataDir / "progress.db"));
}

TEST_F(AppBinaryTest, HelpListsTheOptionsAndABadOptionIsRefused) {
    const RunResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--scene", "--headless", "--seconds", "--seed", "--data-dir", "--content", "--bot", "--screenshot", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " missing from:\n" << help.out;

    const RunResult bad = headless({"--scene", "36"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("--scene"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(dataDir));
}

// A store file that is not ours is kept, byte for byte, under a name the player can find
// next to it; the run starts a fresh store and goes on.
TEST_F(AppBinaryTest, DamagedStoreIsMovedAsideAndTheRunGoesOn) {
    fs::create_directories(dataDir);
    std::string garbage = "not a progress store at all";
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xff));
    const fs::path store = dataDir / "progress.db";
    writeFile(store, garbage);

    const RunResult r = headless();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(linesOf(r.out).size(), 1u) << r.out;

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("progress.db", 0) == 0 && name != "progress.db" && name != "progress.db-wal" &&
            name != "progress.db-shm" && name != "progress.db.lock" && name != "progress.db.flushes")
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), garbage);
    const auto lines = linesOf(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(store.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
}

// Content is checked in full before the store is opened: a broken scene, even one the run
// would not visit, stops the program before it creates or changes any progress.
TEST_F(AppBinaryTest, BrokenContentIsRefusedAndTheStoreLeftAlone) {
    const auto [file, pointer] = brokenContent();
    const std::vector<std::string> useCopy = {"--content", contentCopy().string()};

    const RunResult first = headless(useCopy);
    EXPECT_NE(first.exitCode, 0);
    EXPECT_NE(first.err.find(file), std::string::npos) << first.err;
    EXPECT_NE(first.err.find(pointer), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("NoSuchComponent"), std::string::npos) << first.err;
    EXPECT_EQ(first.out, "");
    EXPECT_FALSE(fs::exists(dataDir / "progress.db"));

    ASSERT_EQ(headless().exitCode, 0);
    const auto before = snapshot(dataDir);
    ASSERT_EQ(before.count("progress.db"), 1u);
    EXPECT_NE(headless(useCopy).exitCode, 0);
    EXPECT_EQ(snapshot(dataDir), before);
}

// The first start in a data folder checks every file and leaves its verdict there; a later start
// on the same bytes trusts it, and builds only the scenes it opens. A file changed since, even a
// scene the run would never open, is refused all the same, and a damaged verdict is written anew.
TEST_F(AppBinaryTest, ALaterStartTrustsOnlyTheBytesItsVerdictWasFor) {
    fs::copy(PALISADE_TEST_CONTENT_DIR, contentCopy(), fs::copy_options::recursive);
    const std::vector<std::string> useCopy = {"--content", contentCopy().string()};
    const fs::path verdict = dataDir / "content-check.json";
    ASSERT_EQ(headless(useCopy).exitCode, 0);
    const std::string written = readFile(verdict);
    ASSERT_NE(written.find("\"sum\""), std::string::npos) << written;
    const RunResult later = headless(useCopy);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(readFile(verdict), written);

    fs::remove_all(contentCopy());
    const auto [file, pointer] = brokenContent();
    const auto before = snapshot(dataDir);
    const RunResult refused = headless(useCopy);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find(file), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(pointer), std::string::npos) << refused.err;
    EXPECT_EQ(snapshot(dataDir), before);

    for (const std::string& damage : {written.substr(0, written.size() / 2), std::string("{}"), std::string()}) {
        fs::remove_all(contentCopy());
        fs::copy(PALISADE_TEST_CONTENT_DIR, contentCopy(), fs::copy_options::recursive);
        writeFile(verdict, damage);
        const RunResult r = headless(useCopy);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(readFile(verdict), written) << "written anew after a full check";
    }
}

// Values no run can use, and options that mean nothing together, are refused at once with a
// short message naming the option, before the store is touched; "--seconds nan" once ran for
// ever, "--seed -1" wrapped round, "--data-dir ''" used the home store and "--scene 0x3" ran
// scene 3.
TEST_F(AppBinaryTest, AbsurdOptionValuesAreRefusedWithAShortMessage) {
    struct Case {
        std::vector<std::string> args; // after --data-dir DIR
        std::string named; // the option the message must name
    };
    const std::vector<Case> cases = {
        {{"--headless", "--seconds", "nan"}, "--seconds"},
        {{"--headless", "--seconds", "inf"}, "--seconds"},
        {{"--headless", "--seconds", "1e12"}, "--seconds"},
        {{"--headless", "--seconds", "1e300"}, "--seconds"},
        {{"--headless", "--seconds", "-5"}, "--seconds"},
        {{"--headless", "--seconds", "2s"}, "--seconds"},
        {{"--headless", "--seed", "-1"}, "--seed"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed"},
        {{"--headless", "--scene", "0x3"}, "--scene"},
        {{"--headless", "--scene", " 1"}, "--scene"},
        {{"--headless", "--scene", "1", "--weapon", "0x1"}, "--weapon"},
        {{"--headless", "--content", ""}, "--content"},
        {{"--headless", "--weapon", "1"}, "--weapon"},
        {{"--headless", "--campaign", "--weapon", "1"}, "--weapon"},
        {{"--headless", "--scene", "1", "--screenshot", "shot.png"}, "--screenshot"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += " '" + a + "'";
        SCOPED_TRACE(line);
        std::vector<std::string> args = {"--data-dir", dataDir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = run(args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << r.err;
        EXPECT_FALSE(fs::exists(dataDir));
    }
    // An empty store folder is refused too; it would have meant the home store.
    const RunResult r = run({"--headless", "--data-dir", ""});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 200u) << r.err;
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "xdg" / "palisade"));
}

// A second copy of the game on the same store is told at once and starts nothing; the first,
// asked to stop by SIGTERM in the middle of a day-long run, ends between frames and keeps what
// it saved.
TEST_F(AppBinaryTest, ASecondCopyIsRefusedAndALongRunStopsOnSigterm) {
    RunResult second;
    const RunResult first =
        run({"--headless", "--scene", "1", "--seconds", "86400", "--bot", "--data-dir", dataDir.string()}, {},
            [&](pid_t pid) {
                for (int i = 0; i < 100 && !fs::exists(dataDir / "progress.db"); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                second = headless();
                ::kill(pid, SIGTERM);
            });
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find((dataDir / "progress.db").string()), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("in use by another copy of the game"), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(first.exitCode, 128 + SIGTERM) << first.err;
    EXPECT_EQ(linesOf(first.out).size(), 1u) << first.out;
    EXPECT_EQ(headless().exitCode, 0) << "the store is free again";
}

// Another program holding the store's write lock when the game starts: the game is told at once
// which file and why, and starts nothing. (Once the game has the store, no other program gets
// the lock until it ends.)
TEST_F(AppBinaryTest, AStoreLockedByAnotherProgramIsRefusedAtOnce) {
    ASSERT_EQ(headless().exitCode, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "progress.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = run({"--headless", "--scene", "1", "--seconds", "60", "--bot", "--data-dir", dataDir.string()});
    const auto took = std::chrono::steady_clock::now() - start;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find((dataDir / "progress.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in use by another program"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(headless().exitCode, 0) << "the store is free again";
}

// A disk that fills up during a run: the saves that find no room fail, and the run says at its
// end that the disk is full and what to do, and exits non-zero. The disk is a small one of its
// own (a tmpfs in a namespace of the run's own), filled once the run has saved.
TEST_F(AppBinaryTest, ARunOnADiskThatFillsUpSaysSoAndFails) {
    fs::create_directories(dataDir);
    const std::string script =
        "mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 97; data=\"$1\"; shift; \"$@\" & game=$!; "
        "while [ ! -s \"$data/progress.db-wal\" ] && kill -0 $game 2>/dev/null; do sleep 0.01; done; "
        "dd if=/dev/zero of=\"$data/filler\" bs=4096 2>/dev/null; sleep 1; kill -TERM $game; wait $game";
    const RunResult r =
        run({"--headless", "--campaign", "--seed", "7", "--data-dir", dataDir.string()}, {}, {},
            {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh", dataDir.string()});
    if (r.exitCode == 97 || r.err.rfind("unshare:", 0) == 0) GTEST_SKIP() << "no tmpfs of our own here: " << r.err;
    EXPECT_EQ(r.exitCode, 5) << r.err;
    EXPECT_NE(r.err.find("could not save progress to " + (dataDir / "progress.db").string()), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the disk holding " + dataDir.string() + " is full; free some space on it"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("I/O error"), std::string::npos) << r.err;
}

// Another program cutting the store short or putting another file in its place while the
// campaign is being played: the run goes on and ends well, says what happened, and the next
// start finds every win and kill the run saved.
TEST_F(AppBinaryTest, AStoreChangedUnderARunningGameLosesNoSave) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> change;
    };
    const std::vector<Case> cases = {
        {"store cut to nothing", [](const fs::path& store) { fs::resize_file(store, 0); }},
        {"store cut to a page", [](const fs::path& store) { fs::resize_file(store, 4096); }},
        {"log cut to nothing", [](const fs::path& store) { fs::resize_file(store.string() + "-wal", 0); }},
        {"store replaced",
         [](const fs::path& store) {
             writeFile(store.string() + ".new", std::string(8192, 'x'));
             fs::rename(store.string() + ".new", store);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        const fs::path store = dataDir / "progress.db";
        const fs::path log = dataDir / "progress.db-wal";
        bool changed = false;
        const RunResult r =
            run({"--headless", "--campaign", "--seed", "7", "--data-dir", dataDir.string()}, {}, [&](pid_t pid) {
                // Some saves in, the game is held still while its file is changed.
                const auto saved = [&] {
                    std::error_code ec;
                    const std::uintmax_t size = fs::file_size(log, ec);
                    return !ec && size >= 16 * 4096;
                };
                for (int i = 0; i < 20000 && !saved(); ++i) ::usleep(100);
                if (::kill(pid, SIGSTOP) != 0) return;
                changed = saved();
                if (changed) c.change(store);
                ::kill(pid, SIGCONT);
            });
        ASSERT_TRUE(changed) << "the run ended before it had saved enough";
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("by another program while the game ran"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing is lost"), std::string::npos) << r.err;
        const auto last = nlohmann::json::parse(linesOf(r.out).back());
        ASSERT_EQ(last.value("campaign", ""), "complete") << r.out;
        StoreOpenResult opened = SqliteStore::open(store);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_FALSE(opened.recovery.has_value()) << recoveryMessage(*opened.recovery);
        EXPECT_EQ(opened.store->getInt("Kills"), last["Kills"].get<int>());
        EXPECT_EQ(opened.store->getInt("Casualties"), last["Casualties"].get<int>());
        EXPECT_EQ(opened.store->getInt("UpgradePoints"), last["UpgradePoints"].get<int>());
        for (int mission = 1; mission <= 32; ++mission)
            EXPECT_GE(opened.store->getInt("lvl" + std::to_string(mission) + "completed"), 1) << mission;
    }
}

// Every kind of run checks all of the content, art and sound included, before it opens the
// store: a fault anywhere leaves even a damaged store where it is, for the player to keep.
TEST_F(AppBinaryTest, EveryContentFaultIsRefusedBeforeTheStoreIsOpened) {
    struct Edit {
        const char* what;
        std::string file; // under content/
        std::string from, to; // the first `from` becomes `to`
        std::string where; // "<file>: <pointer>: expected ..."
    };
    const std::vector<Edit> edits = {
        {"a shape row of another length", "shapes/fences.json", R"("........................",)", R"("...",)",
         "content/shapes/fences.json: /palisade_full/rows/1: expected"},
        {"a sound setting out of range", "sounds/effects.json", R"("length": 0.02,)", R"("length": -3,)",
         "content/sounds/effects.json: /musket_shot/layers/0/length: expected"},
        {"a tag nothing looks for", "templates/bluecoat.json", R"("tag": "ZombieHealth")", R"("tag": "zombiehealth")",
         "content/templates/bluecoat.json: /tag: expected a tag the game looks for"},
        {"a cost outside its range", "scenes/mission_02.json", R"("APscore": 10,)", R"("APscore": -5,)",
         "content/scenes/mission_02.json: /overrides/"},
        {"a Gatling crew without the muzzle its shots start from", "templates/blue_gatling.json",
         R"("bulletStart": "Muzzle")", R"("bulletStart": null)",
         "content/templates/blue_gatling.json: /components/7/fields/bulletStart: expected a path to an object (this "
         "field may not be empty), found null"},
        {"a shot radius far past the battlefield", "templates/blue_sniper_shot.json",
         "\"RedFence\"\n        ],\n        \"radius\": 0.1", "\"RedFence\"], \"radius\": 18446744073709551615",
         "content/templates/blue_sniper_shot.json: /components/4/fields/radius: expected a number from 0 to 100"},
    };
    fs::create_directories(dataDir);
    writeFile(dataDir / "progress.db", "not a progress store");
    const auto before = snapshot(dataDir);
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        fs::remove_all(contentCopy());
        fs::copy(PALISADE_TEST_CONTENT_DIR, contentCopy(), fs::copy_options::recursive);
        std::string text = readFile(contentCopy() / e.file);
        ASSERT_NE(text.find(e.from), std::string::npos);
        writeFile(contentCopy() / e.file, text.replace(text.find(e.from), e.from.size(), e.to));
        for (const char* mode : {"--headless", "--screenshot"}) {
            std::vector<std::string> args = {
                "--content", contentCopy().string(), "--data-dir", dataDir.string(), "--seconds", "0.1"};
            if (std::string(mode) == "--headless") args.push_back(mode);
            else args.insert(args.end(), {mode, (dataDir.parent_path() / "shot.png").string()});
            const RunResult r = run(args);
            EXPECT_EQ(r.exitCode, 2) << mode;
            EXPECT_NE(r.err.find(e.where), std::string::npos) << mode << ": " << r.err;
            EXPECT_EQ(snapshot(dataDir), before) << mode;
        }
    }
}

// In a real window, a start whose content the data folder's verdict vouches for opens the window
// while the content loads beside it; the first start checks first and opens after. Both play
// until stopped, with nothing refused or lost on the way.
TEST_F(AppBinaryTest, AWindowStartsAndStopsWithTheContentCheckedAndWithItTrusted) {
    const test::PrivateXServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb here (PALISADE_WITH_XVFB=1 scripts/setup installs it)";
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    ::setenv("DISPLAY", server.display().c_str(), 1);
    const auto stopLater = [](pid_t pid) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ::kill(pid, SIGTERM);
    };
    for (const char* start : {"first", "trusted"}) {
        SCOPED_TRACE(start);
        const RunResult r =
            run({"--scene", "1", "--bot", "--data-dir", dataDir.string()}, {"WAYLAND_DISPLAY"}, stopLater);
        EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
        EXPECT_EQ(r.err.find("palisade: refusing"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("cannot"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(dataDir / "content-check.json"));
    }
    if (before) ::setenv("DISPLAY", kept.c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_EQ(headless().exitCode, 0) << "the store is whole and free again";
}

TEST_F(AppBinaryTest, WithoutADisplayTheWindowSaysSoAndStops) {
    const RunResult r = run({"--data-dir", dataDir.string()}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
}

// On a machine with no sound card the sound library's own complaints (a dozen lines) stay out
// of the terminal; the game says once, in its own words, that it plays silent.
TEST_F(AppBinaryTest, WithoutASoundCardTheGameSaysOnceThatItPlaysSilent) {
    if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    ::setenv("SDL_AUDIODRIVER", "alsa,pulseaudio", 1);
    const RunResult r = run({"--scene", "0", "--seconds", "0.1", "--screenshot", (dataDir / "shot.png").string(),
                             "--data-dir", dataDir.string()});
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::size_t said = 0;
    for (const std::string& line : linesOf(r.err)) said += line.find("plays silent") != std::string::npos;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_EQ(r.err.find("ALSA"), std::string::npos) << r.err;
}

} // namespace
} // namespace palisade
