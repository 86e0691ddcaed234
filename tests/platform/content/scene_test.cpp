/*
 * Drives scene changes through a whole engine and checks who is still alive afterwards and in
 * which order components and listeners heard of it. The tests load by build index, at once with
 * loadSceneNow or queued with SceneManager::load until a frame ends. They then read hookLog() or
 * look objects up by name or handle. The log is shared by the whole program and emptied when a
 * fixture is built, so a test starts without the entries of the one before.
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace palisade::test {
namespace {

using ::testing::ElementsAre;

class SceneTest : public EngineTest {
protected:
    // Written before anything starts the engine, which loads this folder. The order in build.json
    // gives the indices used below: menu is 0 and battle is 1.
    SceneTest() {
        content.write("build.json", R"({"scenes": ["menu.json", "battle.json"]})");
        content.write("scenes/menu.json", R"({"name": "main menu", "objects": [
            {"name": "Menu", "components": [{"type": "Probe", "fields": {"label": "menu"}}]}]})");
        content.write("scenes/battle.json", R"({"name": "battle", "objects": [
            {"name": "Field", "components": [{"type": "Probe", "fields": {"label": "field"}}]}]})");
    }
    // Goes through world() and so starts the engine if it is not running yet; content has to be
    // complete by then.
    void listen() {
        world().scenes().addLoadedListener([](const SceneInfo& scene, LoadSceneMode) {
            hookLog().push_back("loaded " + std::to_string(scene.buildIndex) + " " + scene.name);
        });
    }
};

TEST_F(SceneTest, LoadingReplacesTheSceneAndTellsListenersBetweenAwakeAndStart) {
    SceneManager& scenes = world().scenes();
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.indexOf("battle"), 1);
    EXPECT_EQ(scenes.indexOf("nowhere"), -1);
    listen();

    ASSERT_TRUE(engine().loadSceneNow(0));
    EXPECT_EQ(scenes.active().buildIndex, 0);
    EXPECT_EQ(scenes.active().name, "main menu");
    ASSERT_TRUE(engine().loadSceneNow(1));
    runFrames(1);
    // Menu has no start or update here because no frame ran between the two loads. The one frame
    // after the second load starts field and updates it.
    EXPECT_THAT(hookLog(), ElementsAre("menu.awake", "menu.onEnable", "loaded 0 main menu", "menu.onDisable",
                                       "menu.onDestroy", "field.awake", "field.onEnable", "loaded 1 battle",
                                       "field.start", "field.update", "field.lateUpdate"));
    EXPECT_EQ(scenes.active().name, "battle");
    EXPECT_EQ(world().find("Menu"), nullptr);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    engine().loadSceneNow(0);
    GameObject& menu = *world().find("Menu");
    const ObjectHandle handle = menu.handle();
    menu.getComponent<Probe>()->react = [](Probe& self, const std::string& what) {
        if (what == "update") {
            EXPECT_TRUE(self.world().scenes().load(1));
        }
    };
    listen();
    // Drops menu's awake and onEnable, so the list below begins with the frame itself.
    hookLog().clear();
    runFrames(1);
    EXPECT_THAT(hookLog(), ElementsAre("menu.start", "menu.update", "menu.lateUpdate", "menu.onDisable",
                                       "menu.onDestroy", "field.awake", "field.onEnable", "loaded 1 battle"));
    EXPECT_EQ(world().get(handle), nullptr);
    EXPECT_EQ(world().scenes().active().buildIndex, 1);
    EXPECT_FALSE(world().scenes().hasPendingLoad());
}

TEST_F(SceneTest, AnIndexOutsideTheBuildListIsRefused) {
    engine().loadSceneNow(0);
    // Two scenes make 0 and 1 the valid indices: 2 is the first past the end, and -1 is what
    // indexOf gives for an unknown name.
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(world().scenes().load(index));
        EXPECT_FALSE(world().scenes().hasPendingLoad());
        EXPECT_FALSE(engine().loadSceneNow(index));
    }
    runFrames(1);
    EXPECT_EQ(world().scenes().active().name, "main menu");
    EXPECT_NE(world().find("Menu"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    engine().loadSceneNow(0);
    GameObject& keeper = make("GameManager");
    GameObject& child = make("Source", &keeper);
    addProbe(child, "kept");
    world().dontDestroyOnLoad(child); // keeps the whole tree it belongs to
    GameObject& loose = make("Loose");
    const ObjectHandle looseHandle = loose.handle();

    engine().loadSceneNow(1);
    EXPECT_EQ(world().find("GameManager"), &keeper);
    EXPECT_EQ(world().find("Source"), &child);
    EXPECT_TRUE(keeper.survivesSceneLoads());
    EXPECT_EQ(world().get(looseHandle), nullptr);
    EXPECT_EQ(world().find("Menu"), nullptr);
    // A second load shows that being kept is not used up by the first one.
    engine().loadSceneNow(0);
    EXPECT_EQ(world().find("GameManager"), &keeper);
    EXPECT_THAT(entriesOf("kept"), ElementsAre("awake", "onEnable"));
}

TEST_F(SceneTest, AKeptObjectWhoseDestructionWasAskedForStillGoesOnALoad) {
    engine().loadSceneNow(0);
    GameObject& keeper = make("GameManager");
    addProbe(keeper, "kept");
    world().dontDestroyOnLoad(keeper);
    world().destroy(keeper); // e.g. a second copy of a singleton removing itself
    // Taken while the object still exists; after the load the reference may dangle, and the handle
    // can still be asked.
    const ObjectHandle handle = keeper.handle();
    engine().loadSceneNow(1);
    EXPECT_EQ(world().get(handle), nullptr);
    EXPECT_THAT(entriesOf("kept"), ElementsAre("awake", "onEnable", "onDisable", "onDestroy"));
}

TEST_F(SceneTest, ARemovedListenerHearsNothing) {
    auto id = world().scenes().addLoadedListener([](const SceneInfo&, LoadSceneMode) { hookLog().push_back("heard"); });
    engine().loadSceneNow(0);
    world().scenes().removeLoadedListener(id);
    engine().loadSceneNow(1);
    // Two entries would mean that the listener outlived its removal, none that it was never
    // called.
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "heard"), 1);
}

} // namespace
} // namespace palisade::test
