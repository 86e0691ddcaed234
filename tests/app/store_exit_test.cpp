/*
 * Clicks the menu's sound toggle in a headless game on a database file, lets the game and its
 * store go out of scope, and opens the file again to see that the choice is there.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/game_types.h"
#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/graphics/ui.h"
#include "platform/objects/type_registry.h"
#include "platform/store/sqlite_store.h"
#include "scratch_dir.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;

// The sound toggle writes "Muted" without a flush; leaving the game normally must still keep it.
TEST(StoreAtExit, AChoiceWrittenWithoutAFlushSurvivesANormalExit) {
    // Declared first, so the directory outlives both openings of the database in it.
    const test::ScratchDir scratch("exit");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "progress.db";
    TypeRegistry types;
    registerGameTypes(types);
    ContentLibrary content(types, PALISADE_TEST_CONTENT_DIR);
    {
        StoreOpenResult opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        HeadlessGame game(content, *opened.store, 1);
        game.boot(0);
        game.runFrames(1);
        game.world().find("Canvas")->findChild("SoundToggle")->getComponent<Button>()->click();
        EXPECT_EQ(opened.store->getInt("Muted"), 1);
        // No commit yet: the click alone has not saved the value, so finding it after reopening
        // shows that a later step did.
        EXPECT_EQ(opened.store->commits(), 0);
        game.runFrames(60);
    }
    StoreOpenResult reopened = SqliteStore::open(file);
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    EXPECT_FALSE(reopened.recovery.has_value());
    EXPECT_EQ(reopened.store->getInt("Muted"), 1);
    reopened.store.reset();
}

} // namespace
} // namespace palisade
