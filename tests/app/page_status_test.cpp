// What the browser page shows of the game for its scripts and tests, on the shipped content.
#include <gtest/gtest.h>

#include "app/page_status.h"
#include "core/gameplay_controller.h"
#include "game/headless_game.h"
#include "platform/content/scene_manager.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

// A battle entered from the menu has awoken by the end of the frame that loads it, and starts
// only in the next one; in between, its end panels are still up for the look-ups of its set-up.
// A script waiting for the win must not see one there.
TEST(PageStatusTest, ABattleJustLoadedIsNotWon) {
    MemoryStore store;
    HeadlessGame game(test::shippedContent(), store, 1);
    game.boot(0);
    game.runFrames(2);
    ASSERT_TRUE(game.world().scenes().load(1));
    game.runFrames(1);
    ASSERT_EQ(game.engine().scenes().active().buildIndex, 1);
    ASSERT_NE(GameplayController::instance.get(), nullptr);
    EXPECT_FALSE(PageStatus::read(game.engine(), store).victory) << "between awake and start";
    game.runFrames(2);
    const PageStatus started = PageStatus::read(game.engine(), store);
    EXPECT_FALSE(started.victory) << "a battle under way";
    EXPECT_EQ(started.scene, 1);
}

} // namespace
} // namespace palisade
