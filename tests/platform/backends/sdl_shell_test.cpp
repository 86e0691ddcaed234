// The desktop's opener for outside pages: started without a shell, collected once it ends so
// no defunct process is left behind, and a page that could not open is reported.
#include "platform/backends/sdl/sdl_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "temp_content_dir.h"

namespace palisade {
namespace {

// Children of this process the system holds as defunct (ended, never collected).
int defunctChildren() {
    int n = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read from the last ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        n += state == "Z" && ppid == self;
    }
    return n;
}

class SdlShellTest : public ::testing::Test {
protected:
    // An opener that writes the arguments it was given, one a line, then exits with `code`.
    std::string opener(const std::string& name, int code) {
        const std::filesystem::path path = dir.root() / name;
        dir.write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\nsleep 0.1\nexit " +
                            std::to_string(code) + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    std::string argumentsSeen(const std::string& openerPath) {
        std::ifstream in(openerPath + ".args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The window loop's part: collect ended openers every frame until none is left.
    static void runFramesUntilCollected(SdlShell& shell) {
        for (int frame = 0; frame < 600 && shell.openersRunning() > 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            shell.reapOpeners();
        }
    }

    test::TempContentDir dir;
};

TEST_F(SdlShellTest, EachOpenerIsCollectedAndItsVerdictReported) {
    struct Case {
        const char* name;
        int exitCode;
        bool fails;
    };
    for (const Case& c : {Case{"opens", 0, false}, Case{"no-browser", 3, true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = opener(c.name, c.exitCode);
        SdlShell shell(path);
        const std::string address = "https://example.org/a page?x=1;y=$(true)&z=`true`";
        shell.openUrl(address);
        EXPECT_FALSE(shell.takeOpenFailure()) << "the opener has not answered yet";
        runFramesUntilCollected(shell);
        EXPECT_EQ(shell.openersRunning(), 0u);
        EXPECT_EQ(defunctChildren(), 0) << "no defunct opener is left";
        EXPECT_EQ(argumentsSeen(path), address + "\n") << "the address is its one argument, read as nothing else";
        EXPECT_EQ(shell.takeOpenFailure(), c.fails);
        EXPECT_FALSE(shell.takeOpenFailure()) << "each failure is told once";
    }
}

TEST_F(SdlShellTest, AMissingOpenerIsAFailureAtOnceAndNonWebAddressesStartNothing) {
    SdlShell shell((dir.root() / "nowhere").string());
    shell.openUrl("https://example.org/");
    EXPECT_EQ(shell.openersRunning(), 0u);
    EXPECT_TRUE(shell.takeOpenFailure());
    shell.openUrl("file:///etc/passwd");
    EXPECT_EQ(shell.openersRunning(), 0u);
    EXPECT_FALSE(shell.takeOpenFailure());
}

} // namespace
} // namespace palisade
