// Start-up costs, each run in a fresh process so nothing is warm and the peak memory is the
// run's own. Both sides check the art and effects first, as the game does, and a window draws
// from the atlas that check packed.
//   window:   from main() to the first title frame shown (its first game frame run, so the
//             menu's song has been asked for), under SDL's offscreen driver, and until that
//             song sounds. Ours renders a sound when it is first played, a song on a worker
//             thread while the title is up; the up-front way renders every effect and song
//             before the first frame, as the window build once did.
//   headless: content loaded, the menu scene started and one frame run. Ours reads each
//             content file once; the re-reading way also reads and parses every layout again
//             for each scene built on it, as the content loader once did.
// Each side reports the time from main() to its point, the CPU it spent to get there (load on
// a shared machine stretches the first far more than the second), the time from spawning the
// process, the process's peak memory, and when the music sounds.
// Usage: bench_startup [runs]   (each side runs that many times, alternating; default 7)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/desktop_game.h"
#include "app/game_types.h"
#include "app/headless_game.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_library.h"
#include "platform/content/json_file.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/objects/type_registry.h"
#include "platform/sound/sound_recipe.h"
#include "platform/store/memory_store.h"

extern char** environ;

using namespace palisade;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the window build once kept: every clip rendered and doubled to stereo for the mixer.
std::vector<std::vector<std::int16_t>> renderEverySound(const ContentLibrary& content) {
    std::vector<std::vector<std::int16_t>> clips;
    for (const auto& [name, params] : content.sounds()) {
        const PcmClip pcm = content.soundRecipe(name)->render();
        std::vector<std::int16_t> stereo;
        stereo.reserve(pcm.samples.size() * 2);
        for (std::int16_t s : pcm.samples) stereo.insert(stereo.end(), {s, s});
        clips.push_back(std::move(stereo));
    }
    return clips;
}

// The reads the content loader once made on top of ours: each layout again for every scene
// after the first that builds on it.
std::size_t rereadLayouts(const fs::path& root) {
    const nlohmann::json build = readJsonFile(root / "build.json", "build.json");
    std::set<fs::path> seen;
    std::size_t extra = 0;
    for (const auto& entry : build["scenes"]) {
        fs::path file = root / "scenes" / entry.get<std::string>();
        for (int depth = 0; depth < 8; ++depth) {
            const nlohmann::json doc = readJsonFile(file, file.string());
            if (!seen.insert(file).second) ++extra;
            if (!doc.contains("base")) break;
            file = root / "scenes" / doc["base"].get<std::string>();
        }
    }
    return extra;
}

double cpuMsOf(const rusage& usage) {
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double cpuMsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return cpuMsOf(usage);
}

// The child's report, a line sent the moment it is written (the pipe would otherwise hold it
// until the game has been taken down): first the time since main() to its point and the CPU
// it has used by then (all threads), then the time since main() until its music sounds.
void report(double atMs, double cpuMs) {
    std::printf("%.3f %.3f\n", atMs, cpuMs);
    std::fflush(stdout);
}
void reportMusic(double atMs) {
    std::printf("%.3f\n", atMs);
    std::fflush(stdout);
}

int runChild(const std::string& mode) {
    const Clock::time_point start = Clock::now();
    TypeRegistry types;
    registerGameTypes(types);
    const ContentLibrary content(types, PALISADE_TEST_CONTENT_DIR);
    // As the game does: art and effects checked before anything starts.
    std::shared_ptr<const SpriteAtlas> atlas = checkAssets(content);
    MemoryStore store;
    if (mode == "window" || mode == "window-upfront") {
        std::vector<std::vector<std::int16_t>> kept;
        if (mode == "window-upfront") kept = renderEverySound(content);
        DesktopGame::Options options;
        options.offscreen = true;
        options.atlas = atlas;
        DesktopGame game(content, store, options);
        if (!game.error().empty()) {
            std::fprintf(stderr, "%s\n", game.error().c_str());
            return 1;
        }
        game.boot(0);
        game.engine().runFrame(); // the menu's start-ups run, and its song is asked for
        game.present();
        const double shown = msSince(start);
        report(shown, cpuMsSoFar());
        // Ours renders the song beside the frames, and the title stays up until it sounds; the
        // up-front way had it ready for the first frame.
        while (mode == "window" && game.songsRendering() > 0) {
            usleep(1000);
            game.present();
        }
        reportMusic(mode == "window" ? msSince(start) : shown);
    } else {
        atlas.reset();
        if (mode == "headless-rereading") rereadLayouts(content.root());
        HeadlessGame game(content, store, 1);
        game.boot(0);
        game.runFrames(1);
        const double shown = msSince(start);
        report(shown, cpuMsSoFar());
        reportMusic(shown);
    }
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double inProcessMs = 0, wallMs = 0, cpuMs = 0, peakMb = 0, musicMs = 0;
};

// Runs this program once in `mode`; the wall time is from spawning it to its report.
bool runOnce(const char* self, const std::string& mode, Sample& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string childFlag = "--child", childMode = mode;
    char* argv[] = {const_cast<char*>(self), childFlag.data(), childMode.data(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    char text[128] = {};
    std::size_t got = 0;
    int lines = 0;
    while (got + 1 < sizeof text && lines < 2) {
        const ssize_t n = read(pipeFds[0], text + got, sizeof text - 1 - got);
        if (n <= 0) break;
        const auto seen = std::count(text + got, text + got + n, '\n');
        if (lines == 0 && seen > 0) out.wallMs = msSince(start);
        lines += static_cast<int>(seen);
        got += static_cast<std::size_t>(n);
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    char* rest = nullptr;
    out.inProcessMs = std::strtod(text, &rest);
    out.cpuMs = std::strtod(rest, &rest);
    out.musicMs = std::strtod(rest, nullptr);
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && lines == 2;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Summary {
    double inProcessMs, wallMs, cpuMs, peakMb, musicMs;
};

void compare(const char* self, const char* title, const std::string& ours, const std::string& theirs,
             const char* theirsName, int runs) {
    std::vector<double> a[5], b[5];
    for (int i = 0; i < runs; ++i)
        for (int side = 0; side < 2; ++side) {
            Sample s;
            if (!runOnce(self, side == 0 ? ours : theirs, s)) {
                std::fprintf(stderr, "bench_startup: the %s run failed\n", (side == 0 ? ours : theirs).c_str());
                std::exit(1);
            }
            auto& into = side == 0 ? a : b;
            into[0].push_back(s.inProcessMs);
            into[1].push_back(s.wallMs);
            into[2].push_back(s.cpuMs);
            into[3].push_back(s.peakMb);
            into[4].push_back(s.musicMs);
        }
    const Summary o{median(a[0]), median(a[1]), median(a[2]), median(a[3]), median(a[4])};
    const Summary t{median(b[0]), median(b[1]), median(b[2]), median(b[3]), median(b[4])};
    std::printf("%s (median of %d runs each)\n", title, runs);
    std::printf("  %-22s %10s %13s %12s %11s %13s\n", "", "from main", "from spawn", "CPU to there", "peak RSS",
                "music sounds");
    for (const auto& [name, v] : {std::make_pair("ours", o), std::make_pair(theirsName, t)})
        std::printf("  %-22s %7.1f ms %10.1f ms %9.1f ms %8.1f MB %10.1f ms\n", name, v.inProcessMs, v.wallMs, v.cpuMs,
                    v.peakMb, v.musicMs);
    std::printf("  %-22s %9.2fx %12.2fx %11.2fx %10.2fx %12.2fx\n", "ours / theirs", o.inProcessMs / t.inProcessMs,
                o.wallMs / t.wallMs, o.cpuMs / t.cpuMs, o.peakMb / t.peakMb, o.musicMs / t.musicMs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return runChild(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("baseline: the same start with every sound rendered before the first frame (window) and with the\n"
                "layouts read again for each scene (headless), the same work done the way the game did it before\n");
    compare(self.c_str(), "Window start-up to the first title frame (offscreen driver; target 150 ms, 120 MB)",
            "window", "window-upfront", "every sound up front", runs);
    compare(self.c_str(), "Headless start: content, the menu scene, one frame", "headless", "headless-rereading",
            "layouts read per scene", runs);
    return 0;
}
