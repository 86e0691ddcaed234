// A war-mode battle as the speakers get it: SDL's disk audio driver writes the finished mix to
// a file, in real time, while the built-in player fights. The mix must keep clear of full
// scale (a crowd of shots and blows must not clip) and use both speakers apart.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop_game.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;

struct MixFigures {
    std::size_t frames = 0;
    std::size_t fullScaleFrames = 0;
    std::size_t longestFullScaleRun = 0; // frames in a row
    std::size_t heardFrames = 0; // not near silence
    std::size_t apartFrames = 0; // heard, and the two speakers clearly differ
};

// Samples come interleaved, left then right; an odd one at the end is dropped by the halving, and
// an empty recording leaves every figure at zero.
MixFigures measure(const std::vector<std::int16_t>& stereo) {
    MixFigures m;
    m.frames = stereo.size() / 2;
    std::size_t run = 0;
    for (std::size_t i = 0; i < m.frames; ++i) {
        const int l = stereo[2 * i], r = stereo[2 * i + 1];
        // Widened to int, -32768 has the magnitude 32768, so both ends of the 16-bit range count
        // as full scale.
        const bool full = std::max(std::abs(l), std::abs(r)) >= 32767;
        run = full ? run + 1 : 0;
        m.fullScaleFrames += full;
        m.longestFullScaleRun = std::max(m.longestFullScaleRun, run);
        // Quiet frames leave here, after the full-scale count, so apartFrames is never above
        // heardFrames. Left 1000 and right 600 count as apart; 250 and -250 differ by 500 but are
        // too quiet to count.
        if (std::max(std::abs(l), std::abs(r)) < 300) continue;
        ++m.heardFrames;
        m.apartFrames += std::abs(l - r) > 300;
    }
    return m;
}

TEST(SoundMix, AWarModeBattleNeverSitsAtFullScaleAndUsesBothSpeakers) {
    const fs::path raw = fs::temp_directory_path() / ("palisade-mix-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    constexpr double kSeconds = 20.0;
    {
        // The store is declared before the game so that it outlives it, and the block ends both
        // before the recording is read.
        MemoryStore store;
        DesktopGame::Options options;
        options.offscreen = true;
        options.bot = true;
        options.seed = 3;
        // SDL picks its audio driver from the environment when audio is initialised, so both
        // variables must be set before the game is constructed.
        DesktopGame game(test::shippedContent(), store, options);
        ASSERT_EQ(game.error(), "");
        game.boot(35);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kSeconds) {
            game.frame();
            SDL_Delay(5);
        }
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::vector<std::int16_t> stereo;
    {
        std::ifstream in(raw, std::ios::binary | std::ios::ate);
        const auto bytes = static_cast<std::size_t>(in.tellg());
        stereo.assign(bytes / 2, 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(stereo.data()), static_cast<std::streamsize>(stereo.size() * 2));
    }
    fs::remove(raw);
    const MixFigures m = measure(stereo);
    // Half the playing time, 441000 frames for 20 seconds, is enough; stopping here also keeps the
    // share below from dividing by zero.
    ASSERT_GT(m.frames, static_cast<std::size_t>(44100 * kSeconds / 2)) << "the disk driver wrote too little";
    const double fullShare = static_cast<double>(m.fullScaleFrames) / static_cast<double>(m.frames);
    const double longestMs = static_cast<double>(m.longestFullScaleRun) * 1000.0 / 44100.0;
    std::printf("mix: %zu frames, %zu at full scale (%.4f %%), longest run %.2f ms, %zu heard, %zu of them with the "
                "speakers apart (%.1f %%)\n",
                m.frames, m.fullScaleFrames, 100.0 * fullShare, longestMs, m.heardFrames, m.apartFrames,
                100.0 * static_cast<double>(m.apartFrames) /
                    static_cast<double>(std::max<std::size_t>(1, m.heardFrames)));
    // One frame in 10000: of 882000 frames, 88 may be at full scale and 89 may not.
    EXPECT_LE(fullShare, 0.0001);
    // A run of 88 frames lasts 1.995 ms and passes; 89 last 2.018 ms and fail.
    EXPECT_LT(longestMs, 2.0);
    EXPECT_GT(m.heardFrames, m.frames / 4) << "the battle was hardly heard";
    EXPECT_GT(m.apartFrames, m.heardFrames / 20) << "the two speakers play the same";
}

} // namespace
} // namespace palisade
