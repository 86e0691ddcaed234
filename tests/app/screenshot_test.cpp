#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "scratch_dir.h"
#include "surface_pixels.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int runGame(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string binary = PALISADE_BINARY;
    argv.push_back(binary.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using palisade::test::pixelAt;
using palisade::test::Rgb;

// Brightest pixel of a canvas rectangle (top-left origin), to find text and art in it.
int brightest(SDL_Surface* s, int x0, int y0, int w, int h) {
    int best = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgb p = pixelAt(s, x, y);
            best = std::max(best, p.r + p.g + p.b);
        }
    return best;
}

TEST(Screenshot, TheTitleScreenIsDrawnWhereItsLayoutPutsIt) {
    const palisade::test::ScratchDir scratch("shot");
    const fs::path& dir = scratch.path();
    const fs::path png = dir / "title.png";
    ASSERT_EQ(runGame({"--scene", "0", "--seconds", "1", "--screenshot", png.string(), "--data-dir", dir.string()}), 0);
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // Not blank: the picture has both dark and light parts.
    int darkest = 765, lightest = 0;
    for (int y = 0; y < 720; y += 9)
        for (int x = 0; x < 1280; x += 9) {
            Rgb p = pixelAt(shot, x, y);
            darkest = std::min(darkest, p.r + p.g + p.b);
            lightest = std::max(lightest, p.r + p.g + p.b);
        }
    EXPECT_GT(lightest - darkest, 200);
    // The title sits at 75 % height (canvas y up), i.e. around y = 180 from the top: bright letters.
    EXPECT_GT(brightest(shot, 440, 140, 400, 80), 600);
    // Far from any element, at the bottom left corner, only the backdrop shows.
    EXPECT_LT(brightest(shot, 10, 690, 60, 20), 300);
    // The start button's art is drawn centred at 40 % height (y = 432 from the top).
    EXPECT_GT(brightest(shot, 500, 400, 280, 64), 300);
    SDL_FreeSurface(shot);
}

// Watched in the window, the built-in player wins mission 1 and records it with the victory
// panel's own button, as it does headless.
TEST(Screenshot, TheBotWinsTheFirstMissionInTheWindowToo) {
    const palisade::test::ScratchDir scratch("bot");
    const fs::path& dir = scratch.path();
    const fs::path png = dir / "battle.png";
    ASSERT_EQ(runGame({"--scene", "1", "--seconds", "90", "--seed", "7", "--bot", "--screenshot", png.string(),
                       "--data-dir", dir.string()}),
              0);
    EXPECT_TRUE(fs::exists(png));
    auto opened = palisade::SqliteStore::open(dir / "progress.db");
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->getInt("lvl1completed", 0), 1);
    opened.store.reset();
}

// Pixels that differ between two shots of the same size inside a canvas rectangle (top-left origin).
int differing(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            count += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return count;
}

// --weapon puts the armoury's weapon in hand in the window too, not only headless: the same war
// battle, a second in, drawn with the musket (the default, or asked for) and with the cannon.
TEST(Screenshot, TheWeaponAskedForIsInHandInTheWindowToo) {
    const palisade::test::ScratchDir scratch("weapon");
    const fs::path& dir = scratch.path();
    auto shot = [&](const std::string& name, std::vector<std::string> weapon) {
        const fs::path png = dir / (name + ".png");
        std::vector<std::string> args = {"--scene",      "33",         "--seconds",  "1",
                                         "--screenshot", png.string(), "--data-dir", (dir / name).string()};
        args.insert(args.end(), weapon.begin(), weapon.end());
        EXPECT_EQ(runGame(args), 0) << name;
        SDL_Surface* s = IMG_Load(png.string().c_str());
        EXPECT_NE(s, nullptr) << name << ": " << IMG_GetError();
        return s;
    };
    SDL_Surface* plain = shot("plain", {});
    SDL_Surface* musket = shot("musket", {"--weapon", "0"});
    SDL_Surface* cannon = shot("cannon", {"--weapon", "3"});
    ASSERT_TRUE(plain && musket && cannon);
    EXPECT_EQ(differing(plain, musket, 0, 0, 1280, 720), 0) << "the same battle draws the same frame";
    // The ammunition panel at the bottom right shows the weapon in hand and its magazine.
    EXPECT_GT(differing(plain, cannon, 960, 615, 200, 85), 200);
    for (SDL_Surface* s : {plain, musket, cannon}) SDL_FreeSurface(s);
}

} // namespace
