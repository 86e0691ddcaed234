// F11 from a window of any size and back: each time, the canvas must be letterboxed into what
// the window really is by then, and the window must come back at the size it had.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop_game.h"
#include "platform/engine.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

void pressF11(DesktopGame& game) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(game.window());
    SDL_PushEvent(&e);
    game.frame();
    game.frame();
}

// The canvas as the last frame placed it: within the window, filling it in one direction.
void expectLetterboxFits(const DesktopGame& game, const char* when) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(game.window()), &w, &h);
    const Letterbox& shown = game.shownLetterbox();
    EXPECT_EQ(shown.windowWidth, w) << when;
    EXPECT_EQ(shown.windowHeight, h) << when;
    const float cw = 1280.0f * shown.scale, ch = 720.0f * shown.scale;
    EXPECT_GE(shown.offsetX, -0.01f) << when;
    EXPECT_GE(shown.offsetY, -0.01f) << when;
    EXPECT_LE(shown.offsetX + cw, w + 0.01f) << when;
    EXPECT_LE(shown.offsetY + ch, h + 0.01f) << when;
    EXPECT_TRUE(std::abs(cw - w) < 0.5f || std::abs(ch - h) < 0.5f) << when << ": bars on all four sides";
    // A press at the window's centre lands at the canvas's centre.
    const Vec2 centre = shown.windowToCanvas(w * 0.5f, h * 0.5f);
    EXPECT_NEAR(centre.x, 640.0f, 0.5f) << when;
    EXPECT_NEAR(centre.y, 360.0f, 0.5f) << when;
}

TEST(FullscreenToggle, EachF11KeepsTheLetterboxRightAndBringsTheWindowBackAtItsSize) {
    MemoryStore store;
    DesktopGame::Options options;
    options.offscreen = true;
    DesktopGame game(test::shippedContent(), store, options);
    ASSERT_EQ(game.error(), "");
    game.boot(0);
    // The offscreen driver takes a hidden window to full screen in name only.
    SDL_ShowWindow(game.window());
    SDL_SetWindowSize(game.window(), 854, 480);
    game.frame();
    expectLetterboxFits(game, "in the small window");
    for (int round = 0; round < 2; ++round) {
        pressF11(game);
        SDL_Rect screen{};
        ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(game.window()), &screen), 0) << SDL_GetError();
        int fw = 0, fh = 0;
        SDL_GetWindowSize(game.window(), &fw, &fh);
        EXPECT_EQ(fw, screen.w) << "round " << round << ": full screen covers the screen";
        EXPECT_EQ(fh, screen.h) << "round " << round;
        expectLetterboxFits(game, "full screen");
        pressF11(game);
        int w = 0, h = 0;
        SDL_GetWindowSize(game.window(), &w, &h);
        EXPECT_EQ(w, 854) << "round " << round;
        EXPECT_EQ(h, 480) << "round " << round;
        expectLetterboxFits(game, "back in the window");
    }
}

} // namespace
} // namespace palisade
