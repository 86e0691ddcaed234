#include "platform/objects/instance_slot.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "core/core_fixture.h"
#include "core/game_manager.h"

namespace palisade {
namespace {

using core_test::ClearedOnDisableProbe;
using core_test::FirstInSceneProbe;

std::string holder(GameObject* o) { return o ? o->name() : "(empty)"; }

// Two scenes, each with two objects of either probe class.
class FirstInSceneTest : public ::testing::Test {
protected:
    FirstInSceneTest() {
        for (const char* scene : {"alpha", "beta"}) {
            const std::string s(scene);
            dir.write("scenes/" + s + ".json", R"({"name": ")" + s + R"(", "objects": [
                {"name": ")" + s + R"(First1", "components": [{"type": "FirstInSceneProbe"}]},
                {"name": ")" + s + R"(First2", "components": [{"type": "FirstInSceneProbe"}]},
                {"name": ")" + s + R"(Cleared1", "components": [{"type": "ClearedOnDisableProbe"}]},
                {"name": ")" + s + R"(Cleared2", "components": [{"type": "ClearedOnDisableProbe"}]}]})");
        }
        dir.writeBuildList({"alpha.json", "beta.json"});
        game = std::make_unique<core_test::TestGame>(dir, store);
        game->game().boot(0);
    }

    GameObject& object(const char* name) { return *core_test::objectsNamed(game->world(), name).at(0); }

    core_test::ContentDir dir;
    MemoryStore store;
    std::unique_ptr<core_test::TestGame> game;
};

TEST_F(FirstInSceneTest, SlotNeverClearedStillPassesToTheNextScenesFirstObject) {
    EXPECT_EQ(holder(FirstInSceneProbe::instance.object()), "alphaFirst1");
    object("alphaFirst1").setActive(false);
    game->game().runFrames(1);
    EXPECT_EQ(holder(FirstInSceneProbe::instance.object()), "alphaFirst1");

    // The old holder went with its scene, so the slot reads empty and the newcomer takes it.
    game->engine().loadSceneNow(1);
    EXPECT_EQ(holder(FirstInSceneProbe::instance.object()), "betaFirst1");
}

TEST_F(FirstInSceneTest, ClearedSlotEmptiesWhenAnyOfItsKindGoes) {
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "alphaCleared1");
    ClearedOnDisableProbe* second = object("alphaCleared2").getComponent<ClearedOnDisableProbe>();
    second->setEnabled(false);
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "(empty)");
    // Registration happens once, at creation: enabling again does not take the slot back.
    second->setEnabled(true);
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "(empty)");

    game->engine().loadSceneNow(1);
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "betaCleared1");
    game->world().destroy(object("betaCleared2"));
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "betaCleared1"); // destruction waits for frame end
    game->game().runFrames(1);
    EXPECT_EQ(holder(ClearedOnDisableProbe::instance.object()), "(empty)");
}

// The progress store and the sound hub come with the main menu; each return to the menu
// brings a second copy of both, which must remove itself whole and leave the first in place.
TEST(KeptAcrossScenes, LaterCopiesRemoveThemselvesAndTheFirstStays) {
    MemoryStore store;
    core_test::TestGame game(store);
    game.game().boot(0);
    // Held as references, so a destroyed first copy reads empty instead of dangling.
    const Ref<GameManager> gm = GameManager::instance;
    const Ref<AudioManager> hub = AudioManager::instance;
    ASSERT_NE(gm.get(), nullptr);
    ASSERT_NE(hub.get(), nullptr);
    auto expectOnlyTheFirst = [&] {
        ASSERT_NE(gm.get(), nullptr);
        ASSERT_NE(hub.get(), nullptr);
        EXPECT_EQ(GameManager::instance.get(), gm.get());
        EXPECT_EQ(AudioManager::instance.get(), hub.get());
        EXPECT_EQ(core_test::countOf<GameManager>(game.world()), 1u);
        EXPECT_EQ(core_test::countOf<AudioManager>(game.world()), 1u);
        EXPECT_EQ(core_test::objectsNamed(game.world(), "ButtonClickSource").size(), 1u) << "the hub's sources";
    };

    game.engine().loadSceneNow(1);
    expectOnlyTheFirst();
    game.engine().loadSceneNow(0);
    EXPECT_EQ(GameManager::instance.get(), gm.get());
    EXPECT_EQ(AudioManager::instance.get(), hub.get());
    game.game().runFrames(1);
    expectOnlyTheFirst();
}

// A store placed under a scene's own root removes only itself: the rest of that root is the
// new scene's and stays.
TEST(KeptAcrossScenes, ALaterCopyUnderAParentLeavesTheParentAlone) {
    core_test::ContentDir dir;
    dir.write("scenes/menu.json", R"({"name": "main menu", "objects": [
        {"name": "Systems", "children": [
            {"name": "Store", "components": [{"type": "GameManager"}]},
            {"name": "Clock"}]}]})");
    dir.writeBuildList({"menu.json"});
    MemoryStore store;
    core_test::TestGame game(dir, store);
    game.game().boot(0);
    const Ref<GameManager> first = GameManager::instance;

    game.engine().loadSceneNow(0);
    game.game().runFrames(1);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(GameManager::instance.get(), first.get());
    EXPECT_EQ(core_test::objectsNamed(game.world(), "Store").size(), 1u);
    EXPECT_EQ(core_test::objectsNamed(game.world(), "Systems").size(), 2u);
    EXPECT_EQ(core_test::objectsNamed(game.world(), "Clock").size(), 2u);
}

} // namespace
} // namespace palisade
