// The built-in player, run the way a script runs it: the real program, headless, on the
// shipped content.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "platform/store/store_location.h"
#include "scratch_dir.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;

// The program's standard output, started with `args` and no shell.
std::string runProgram(std::vector<std::string> args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt";
    // argv points into these strings, so the path has to go in before the pointers are taken; a
    // later insert could move them.
    args.insert(args.begin(), PALISADE_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program gets an empty environment, so no variable of the caller's can change a run; the
    // data folder comes in through --data-dir.
    char* noEnv[] = {nullptr};
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), noEnv);
    posix_spawn_file_actions_destroy(&actions);
    // This text is not JSON, so a failed start is caught by the callers' is_discarded check, which
    // prints the reason.
    if (spawned != 0) return "cannot start: " + std::string(std::strerror(spawned));
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Read only after the wait, when the program has written all of its output.
    std::ifstream in(out);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BotRunTest : public ::testing::Test {
protected:
    test::ScratchDir m_scratch{"bot"};
    fs::path scratch = m_scratch.path();
};

TEST_F(BotRunTest, TheBotWinsTheFirstMissionAndRecordsIt) {
    const fs::path data = scratch / "data";
    const std::string out = runProgram(
        {"--headless", "--scene", "1", "--bot", "--seconds", "900", "--seed", "7", "--data-dir", data.string()},
        scratch);
    // With exceptions turned off, bad output gives a discarded value instead of a throw, and the
    // assertion below can print it.
    const auto line = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(line.is_discarded()) << out;
    EXPECT_EQ(line["outcome"], "victory") << out;
    EXPECT_GT(line["bot"]["shots"].get<int>(), 0);
    EXPECT_GT(line["bot"]["troops"].get<int>(), 0);
    EXPECT_TRUE(line["bot"]["recorded"].get<bool>()) << "the victory panel's button records the mission";

    // The summary is only the program's own word; the store, opened after the program has ended,
    // shows that the win was saved. A missing key reads as 0 and fails.
    StoreOpenResult opened = SqliteStore::open(storeFile(data));
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->getInt("lvl1completed", 0), 1);
}

// With the whole armoury bought, every battle, whatever kinds it fields, is won by the
// built-in player; the last missions and the war modes are meant to need the upgrades. It
// fights with the long rifle, the weapon the campaign player chooses: the kegs that rise all
// through the last missions outlast the musket's rounds.
TEST_F(BotRunTest, TheBotWinsEveryBattleSceneWithTheWholeArmoury) {
    for (int scene = 1; scene <= 35; ++scene) {
        const fs::path data = scratch / ("data" + std::to_string(scene));
        {
            StoreOpenResult opened = SqliteStore::open(storeFile(data));
            ASSERT_TRUE(opened.store) << opened.error;
            for (const char* key : {"ArmouredLock", "CannoneerLock", "BoomerLock", "GatlingLock", "UnlockCannoneer",
                                    "UnlockGatling", "UnlockCannon"})
                opened.store->setInt(key, 1);
            opened.store->setInt("FenceHealth", 200);
            opened.store->setInt("CurrentWeapon", 1);
            ASSERT_TRUE(opened.store->flush());
        }
        const std::string out = runProgram({"--headless", "--scene", std::to_string(scene), "--bot", "--seconds", "900",
                                            "--seed", "7", "--data-dir", data.string()},
                                           scratch);
        const auto line = nlohmann::json::parse(out, nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << scene << ": " << out;
        EXPECT_EQ(line["outcome"], "victory") << scene << ": " << out;
    }
}

} // namespace
} // namespace palisade
