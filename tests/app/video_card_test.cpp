// The window's stand-in video is a card advertising the war mode. What it tells the player to do
// must hold for where they stand: most videos are taken after mission 8, with the war mode open.

#include <gtest/gtest.h>

#include <string>

#include "app/desktop_game.h"
#include "platform/engine.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

TEST(VideoCard, ItsInvitationFitsWhetherTheWarModeIsOpen) {
    const struct {
        int mission8Won;
        std::string says;
    } cases[] = {
        {0, "Win mission 8 to open it from the main menu."},
        {1, "It is open: choose War mode on the main menu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission8Won ? "mission 8 won" : "mission 8 not won");
        MemoryStore store;
        store.setInt("lvl8completed", c.mission8Won);
        DesktopGame::Options options;
        options.offscreen = true;
        DesktopGame game(test::shippedContent(), store, options);
        ASSERT_EQ(game.error(), "");
        game.boot(1);
        game.engine().runFrame();
        game.engine().world().ads().show("rewardedVideo");
        game.present();
        ASSERT_TRUE(game.ads().cardVisible());
        EXPECT_EQ(game.ads().invitation(), c.says);
    }
}

} // namespace
} // namespace palisade
