// The window program's own sound, under SDL's dummy audio driver: a song lasts no longer than the
// scene that asked for it, whether it was already sounding or still being made when the player left.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "app/desktop_game.h"
#include "platform/engine.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

// Frames at the game's pace until every song asked for is made, as the window does.
void presentUntilSongsAreMade(DesktopGame& game) {
    for (int frames = 0; frames < 100000 && game.songsRendering() > 0; ++frames) {
        SDL_Delay(1);
        game.present();
    }
    ASSERT_EQ(game.songsRendering(), 0u);
}

TEST(SceneSong, OpeningABattleLeavesOnlyTheBattlesSongPlaying) {
    for (const bool titleSongSounding : {true, false}) {
        SCOPED_TRACE(titleSongSounding ? "the title's song was sounding" : "the title's song was being made");
        MemoryStore store;
        DesktopGame::Options options;
        options.offscreen = true;
        options.seed = 2; // the title and the battle draw different marches: one cannot stand in for the other
        DesktopGame game(test::shippedContent(), store, options);
        ASSERT_EQ(game.error(), "");
        game.boot(0);
        game.engine().runFrame();
        game.present();
        if (titleSongSounding) {
            presentUntilSongsAreMade(game);
            ASSERT_EQ(Mix_Playing(-1), 1) << "the title's song";
        }
        game.engine().loadSceneNow(1);
        game.engine().runFrame();
        presentUntilSongsAreMade(game);
        EXPECT_EQ(Mix_Playing(-1), 1) << "two songs at once";
    }
}

} // namespace
} // namespace palisade
