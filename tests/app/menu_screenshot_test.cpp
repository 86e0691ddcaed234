// The mission map as the window draws it, for a store with missions 1 to 5 won: flags and
// locks must show up on screen where the layout puts them, and nowhere else.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/desktop_game.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"
#include "surface_pixels.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;

using test::pixelAt;
using test::Rgb;

// Pixels of a canvas rectangle (origin bottom left, as the layout has it) within a few steps
// of `colour`: colours of the art that nothing else on the map uses.
int pixelsOfColour(SDL_Surface* s, const CanvasRect& r, Rgb colour) {
    int n = 0;
    for (int y = static_cast<int>(720 - r.y - r.h); y < static_cast<int>(720 - r.y); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            const Rgb p = pixelAt(s, x, y);
            if (std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) <= 12) ++n;
        }
    return n;
}

constexpr Rgb kFlagCloth{0xee, 0xea, 0xde}; // the flag's white band
constexpr Rgb kShackle{0xb6, 0xb2, 0xbb}; // the padlock's steel

TEST(MenuScreenshot, TheMapDrawsAFlagOnEachWonMissionAndALockOnEachClosedOne) {
    MemoryStore store;
    for (int n = 1; n <= 5; ++n) store.setInt("lvl" + std::to_string(n) + "completed", 1);
    DesktopGame::Options options;
    options.offscreen = true;
    DesktopGame game(test::shippedContent(), store, options);
    ASSERT_EQ(game.error(), "");
    game.boot(0);
    World& world = game.engine().world();
    Button* start = world.find("StartButton")->getComponent<Button>();
    start->click();

    const fs::path png = fs::temp_directory_path() / ("palisade-map-" + std::to_string(::getpid()) + ".png");
    std::string problem;
    ASSERT_TRUE(game.screenshot(0.2, png.string(), problem)) << problem;
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    fs::remove(png);

    for (int n = 1; n <= 32; ++n) {
        GameObject* mission = world.find("Mission" + std::to_string(n));
        ASSERT_NE(mission, nullptr) << n;
        const CanvasRect flag = canvasRectOf(*mission->findChild("Flag" + std::to_string(n)));
        EXPECT_EQ(pixelsOfColour(shot, flag, kFlagCloth) > 6, n <= 5) << "flag of mission " << n;
        if (n == 1) continue;
        const CanvasRect lock = canvasRectOf(*mission->findChild("Lock" + std::to_string(n))->findChild("Padlock"));
        EXPECT_EQ(pixelsOfColour(shot, lock, kShackle) > 6, n > 6) << "lock of mission " << n;
    }
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace palisade
