// Start-up costs, each run in a fresh process so nothing is warm and the peak memory is the
// run's own.
//   window:   from main() to the first title frame shown (its first game frame run, so the
//             menu's song has been asked for), under SDL's offscreen driver, and until that
//             song sounds. Ours renders a sound when it is first played, a song a slice in
//             each frame while the title is up; the up-front way renders every effect and song
//             before the first frame, as the window build once did. Both check the art and
//             effects first, as the game does, and draw from the atlas that check packed.
//   headless: the game itself (`palisade --headless`, the menu scene and one frame), from
//             spawning it until it has exited, against a program that only reads the bytes of
//             every content file (linked with the same libraries, so loading the program costs
//             both the same). Ours the first time in a data folder, when it checks every file
//             and leaves its verdict there, and at a later start, which trusts that verdict
//             for the same build and the same bytes and builds only the scene it opens.
// Each side reports the time from main() (window) or from spawning (both) to its point, the CPU
// it spent to get there (load on a shared machine stretches the first far more than the
// second), the process's peak memory, and when the music sounds.
// Usage: bench_startup [runs]   (each side runs that many times, alternating; default 7)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop_game.h"
#include "game/game_types.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/objects/type_registry.h"
#include "platform/sound/sound_recipe.h"
#include "platform/store/memory_store.h"
#include "private_x_server.h"

#ifdef PALISADE_BENCH_XDAMAGE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#endif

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

// The baseline of the headless start: every content file's bytes read, nothing parsed.
int readContentBytes() {
    std::size_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PALISADE_TEST_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        total += bytes.size();
    }
    return total > 0 ? 0 : 1;
}

int runChild(const std::string& mode) {
    if (mode == "read-bytes") return readContentBytes();
    const Clock::time_point start = Clock::now();
    TypeRegistry types;
    registerGameTypes(types);
    ContentLibrary content(types, PALISADE_TEST_CONTENT_DIR);
    // As the game does: art and effects checked before anything starts, and the bytes they were
    // checked from let go of.
    std::shared_ptr<const SpriteAtlas> atlas = checkAssets(content);
    content.releaseCheckedBytes();
    MemoryStore store;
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
    // Ours makes the song a slice in each frame, and the title stays up until it sounds; the
    // up-front way had it ready for the first frame. Frames come at the game's 60 a second.
    while (mode == "window" && game.songsRendering() > 0) {
        usleep(16667);
        game.present();
    }
    reportMusic(mode == "window" ? msSince(start) : shown);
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

// A whole program run from spawning it until it has exited: wall time, CPU (all its threads),
// peak memory.
struct ProgramSample {
    double wallMs = 0, cpuMs = 0, peakMb = 0;
};

bool runProgram(std::vector<std::string> args, ProgramSample& out) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.wallMs = msSince(start);
    out.cpuMs = cpuMsOf(usage);
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// "lowest-highest" of the runs, for the spread beside a median.
std::string spread(const std::vector<double>& v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f-%.1f", *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return text;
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

#ifdef PALISADE_BENCH_XDAMAGE
// The CPU a running process and all its threads have had, from the scheduler's own count.
double cpuMsOfProcess(pid_t pid) {
    double ns = 0;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (fs::directory_iterator it(tasks, ec), end; !ec && it != end; it.increment(ec)) {
        std::ifstream in(it->path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    return ns / 1e6;
}

// A running process's peak memory so far, from its VmHWM line.
double peakMbOfProcess(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct WindowSample {
    double firstFrameMs = 0, cpuMs = 0, peakMb = 0;
    std::string renderer;
};

// Whether `window` shows a picture: its middle pixel is not the black a window is cleared to when
// it is first mapped, which the server reports as damage too. False for a window already gone.
bool showsAPicture(Display* x, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x, window, &attributes) || attributes.width <= 0 || attributes.height <= 0) return false;
    XImage* image = XGetImage(x, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const bool drawn = (XGetPixel(image, 0, 0) & 0xffffffu) != 0;
    XDestroyImage(image);
    return drawn;
}

// Starts `args` on `display` (and on no other: a Wayland session's variable is left out), its
// output into `outFds[1]`, its complaints nowhere. The child's pid, or 0 when it could not start.
pid_t spawnOnDisplay(std::vector<std::string> args, const std::string& display, const int (&outFds)[2]) {
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
            envStore.emplace_back(*e);
    envStore.push_back("DISPLAY=" + display);
    std::vector<char*> envp, argv;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, outFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Spawns `args` on the display and waits for the first drawing the X server receives into a
// window it makes: damage is watched from the moment each top-level window is created, before
// it can be mapped, let alone drawn. Then the program is ended.
bool firstFrameOf(Display* x, int damageEvents, const std::string& display, std::vector<std::string> args,
                  WindowSample& out) {
    int outFds[2];
    if (pipe(outFds) != 0) return false;
    XSync(x, True); // nothing of an earlier run is left to read
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawnOnDisplay(std::move(args), display, outFds);
    close(outFds[1]);
    if (pid == 0) {
        close(outFds[0]);
        return false;
    }
    bool shown = false;
    std::vector<std::pair<Window, Damage>> watched; // this run's windows only
    const Clock::time_point giveUp = start + std::chrono::seconds(20);
    while (!shown && Clock::now() < giveUp) {
        if (XPending(x) == 0) {
            pollfd ready{ConnectionNumber(x), POLLIN, 0};
            poll(&ready, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(x)) {
            const Window window = event.xcreatewindow.window;
            watched.emplace_back(window, XDamageCreate(x, window, XDamageReportNonEmpty));
            XFlush(x);
        } else if (event.type == damageEvents + XDamageNotify) {
            const Drawable drawable = reinterpret_cast<const XDamageNotifyEvent&>(event).drawable;
            const auto it =
                std::find_if(watched.begin(), watched.end(), [drawable](const auto& w) { return w.first == drawable; });
            if (it == watched.end()) continue; // the server may still report on the last run's
            const double at = msSince(start), cpu = cpuMsOfProcess(pid), peak = peakMbOfProcess(pid);
            XDamageSubtract(x, it->second, None, None); // so that the next drawing is reported too
            if (!showsAPicture(x, it->first)) continue;
            out.firstFrameMs = at;
            out.cpuMs = cpu;
            out.peakMb = peak;
            shown = true;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The bare program names its renderer once it has presented; the game prints nothing.
    char name[64] = {};
    const ssize_t n = read(outFds[0], name, sizeof name - 1);
    close(outFds[0]);
    out.renderer = n > 0 ? std::string(name, static_cast<std::size_t>(n)) : "";
    if (!out.renderer.empty() && out.renderer.back() == '\n') out.renderer.pop_back();
    // The server frees each damage record with its window, which went with the program.
    XSync(x, True);
    return shown;
}

// The game's real window start under Xvfb against a bare SDL program showing the same window.
void compareWindowUnderXvfb(int runs) {
    if (!std::getenv("PATH") || std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        std::printf("Window start-up under Xvfb: skipped, Xvfb is not installed "
                    "(PALISADE_WITH_XVFB=1 scripts/setup installs it)\n");
        return;
    }
    const test::PrivateXServer server;
    Display* x = server.display().empty() ? nullptr : XOpenDisplay(server.display().c_str());
    int damageEvents = 0, damageErrors = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvents, &damageErrors)) {
        std::printf("Window start-up under Xvfb: skipped, the private X server did not start or has no DAMAGE\n");
        if (x) XCloseDisplay(x);
        return;
    }
    // A window may be gone before its creation is read (SDL makes and drops one while it picks
    // its GL set-up); watching it fails, which Xlib would otherwise end the bench for.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    const SpriteAtlas atlas = SpriteAtlas::build(PALISADE_TEST_CONTENT_DIR);
    const std::string width = std::to_string(static_cast<int>(kCanvas.w)),
                      height = std::to_string(static_cast<int>(kCanvas.h));
    const fs::path base = fs::temp_directory_path() / ("bench-startup-x-" + std::to_string(getpid()));
    const auto game = [&](int run) {
        return std::vector<std::string>{PALISADE_BINARY, "--data-dir", (base / std::to_string(run)).string()};
    };
    const std::vector<std::string> bare = {PALISADE_BARE_WINDOW, width, height, std::to_string(atlas.image().width),
                                           std::to_string(atlas.image().height)};
    // One start each first, so that both find the system's libraries in the page cache and
    // the game finds its data folder's verdict, as every start after a player's first does.
    WindowSample warm, bareWarm;
    if (!firstFrameOf(x, damageEvents, server.display(), game(0), warm) ||
        !firstFrameOf(x, damageEvents, server.display(), bare, bareWarm)) {
        std::printf("Window start-up under Xvfb: skipped, no first frame reached the X server\n");
        XCloseDisplay(x);
        fs::remove_all(base);
        return;
    }
    std::vector<double> frame[2], cpu[2], peak[2];
    for (int i = 0; i < runs; ++i)
        for (int side = 0; side < 2; ++side) {
            WindowSample s;
            if (!firstFrameOf(x, damageEvents, server.display(), side == 0 ? game(0) : bare, s)) {
                std::fprintf(stderr, "bench_startup: the %s window showed no frame\n", side == 0 ? "game's" : "bare");
                XCloseDisplay(x);
                fs::remove_all(base);
                throw std::runtime_error("no first frame"); // the X server goes with the stack
            }
            frame[side].push_back(s.firstFrameMs);
            cpu[side].push_back(s.cpuMs);
            peak[side].push_back(s.peakMb);
        }
    XCloseDisplay(x);
    fs::remove_all(base);
    std::printf("Window start-up under Xvfb (X11, renderer %s, atlas %dx%d), from spawning to the first frame the\n"
                "X server has (median of %d runs each; target 1.5x)\n",
                bareWarm.renderer.c_str(), atlas.image().width, atlas.image().height, runs);
    std::printf("  %-22s %13s %12s %11s   %s\n", "", "first frame", "CPU to there", "peak RSS",
                "runs' first frames, CPU (ms)");
    const char* names[] = {"ours", "bare SDL window"};
    for (int side = 0; side < 2; ++side)
        std::printf("  %-22s %10.1f ms %9.1f ms %8.1f MB   %s, %s\n", names[side], median(frame[side]),
                    median(cpu[side]), median(peak[side]), spread(frame[side]).c_str(), spread(cpu[side]).c_str());
    std::printf("  %-22s %12.2fx %11.2fx %10.2fx\n", "ours / bare", median(frame[0]) / median(frame[1]),
                median(cpu[0]) / median(cpu[1]), median(peak[0]) / median(peak[1]));
}
#else
void compareWindowUnderXvfb(int) {
    std::printf("Window start-up under Xvfb: skipped, this bench was built without the X DAMAGE library "
                "(libxdamage-dev)\n");
}
#endif

// The game's own headless start against reading the content's bytes, and its first start in a
// data folder against its later ones.
void compareHeadless(const std::string& self, int runs) {
    const fs::path base = fs::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
    fs::remove_all(base);
    const auto game = [&](const fs::path& dataDir) {
        return std::vector<std::string>{PALISADE_BINARY, "--headless", "--scene",    "0",
                                        "--seconds",     "0.0167",     "--data-dir", dataDir.string()};
    };
    ProgramSample warmUp;
    if (!runProgram(game(base / "kept"), warmUp)) {
        std::fprintf(stderr, "bench_startup: %s --headless failed\n", PALISADE_BINARY);
        std::exit(1);
    }
    const char* names[] = {"later start", "first start", "reads the bytes"};
    std::vector<double> wall[3], cpu[3], peak[3];
    for (int i = 0; i < runs; ++i)
        for (int side = 0; side < 3; ++side) {
            ProgramSample s;
            const std::vector<std::string> args = side == 0   ? game(base / "kept")
                                                  : side == 1 ? game(base / ("fresh-" + std::to_string(i)))
                                                              : std::vector<std::string>{self, "--child", "read-bytes"};
            if (!runProgram(args, s)) {
                std::fprintf(stderr, "bench_startup: the headless %s run failed\n", names[side]);
                std::exit(1);
            }
            wall[side].push_back(s.wallMs);
            cpu[side].push_back(s.cpuMs);
            peak[side].push_back(s.peakMb);
        }
    fs::remove_all(base);
    std::printf("Headless start: the content, the menu scene, one frame, until the program has exited "
                "(median of %d runs each; target: a later start at most 30 ms of CPU)\n",
                runs);
    std::printf("  %-22s %13s %12s %11s   %s\n", "", "from spawn", "CPU", "peak RSS", "runs' CPU (ms)");
    for (int side = 0; side < 3; ++side)
        std::printf("  %-22s %10.1f ms %9.1f ms %8.1f MB   %s\n", names[side], median(wall[side]), median(cpu[side]),
                    median(peak[side]), spread(cpu[side]).c_str());
    std::printf("  %-22s %12.2fx %11.2fx %10.2fx\n", "later / reads", median(wall[0]) / median(wall[2]),
                median(cpu[0]) / median(cpu[2]), median(peak[0]) / median(peak[2]));
    std::printf("  %-22s %10.1f ms %9.1f ms\n", "later - reads", median(wall[0]) - median(wall[2]),
                median(cpu[0]) - median(cpu[2]));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return runChild(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("baseline: the same window start with every sound rendered before the first frame, the work the\n"
                "window build once did; for the headless start, a program that reads every content file's bytes\n"
                "and parses none, the least any start that uses the content can do\n");
    compare(self.c_str(), "Window start-up to the first title frame (offscreen driver; target 150 ms, 120 MB)",
            "window", "window-upfront", "every sound up front", runs);
    try {
        compareWindowUnderXvfb(runs);
    } catch (const std::runtime_error&) {
        return 1; // said already; the private X server has been ended on the way out
    }
    compareHeadless(self, runs);
    return 0;
}
