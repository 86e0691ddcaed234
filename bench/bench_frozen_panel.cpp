// A battle left on its end panel: once the fence has fallen the clock stands still, but frames
// run on, and soldiers whose blades were out keep striking the fallen fence. A frame after
// 1600 s on the panel must cost what a frame after 60 s costs: nothing may pile up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "platform/time/sequence_runner.h"
#include "platform/time/timer_queue.h"
#include "shipped_content.h"

using namespace palisade;

namespace {

constexpr int kFrames = 600;
constexpr int kRounds = 21;

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Sample {
    double frameUs;
    std::size_t sequences;
    std::size_t timers;
    std::size_t objects;
};

// The frame of the quickest of many rounds of frames, taken where the run stands: a frame
// here lasts a few microseconds, and on a shared machine what else runs only ever adds to it.
Sample measure(HeadlessGame& game) {
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) {
        const double t0 = now();
        game.runFrames(kFrames);
        rounds.push_back((now() - t0) / kFrames * 1e6);
    }
    World& world = game.world();
    return {*std::min_element(rounds.begin(), rounds.end()), world.sequences().runningCount(), world.timers().size(),
            world.objectCount()};
}

} // namespace

int main(int argc, char** argv) {
    const std::string contentDir = argc > 1 ? argv[1] : PALISADE_TEST_CONTENT_DIR;
    ContentLibrary content(test::gameTypes(), contentDir);

    std::printf("baseline: a frame after 60 s on the same frozen panel, the same work because the same soldiers\n"
                "strike the same fallen fence; only the time spent there differs\n");
    std::printf("scene  frozen at   frame at 60 s   frame at 1600 s   ratio (target 1.2x or less)   sequences   "
                "timers   objects\n");
    for (int scene : {3, 33}) {
        MemoryStore store;
        HeadlessGame game(content, store, 1);
        game.boot(scene);
        game.runSeconds(60.0);
        const double frozenAt = game.engine().time().now();
        const bool frozen = game.engine().time().timeScale() == 0.0f;
        const Sample early = measure(game);
        game.runSeconds(1600.0 - 60.0 - 2.0 * kRounds * kFrames / 60.0);
        const Sample late = measure(game);
        std::printf("%5d  %7.1f s   %10.2f us   %12.2f us    %5.2fx                        %4zu/%-4zu   %3zu/%-3zu  "
                    "%4zu/%-4zu%s\n",
                    scene, frozenAt, early.frameUs, late.frameUs, late.frameUs / early.frameUs, early.sequences,
                    late.sequences, early.timers, late.timers, early.objects, late.objects,
                    frozen ? "" : "  (warning: not frozen at 60 s)");
    }
    return 0;
}
