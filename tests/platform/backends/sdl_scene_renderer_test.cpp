#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "headless_backends.h"
#include "platform/backends/sdl/sdl_scene_renderer.h"
#include "platform/engine.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/ui.h"
#include "platform/services/desktop_rewarded_video.h"
#include "shipped_content.h"
#include "software_screen.h"

namespace palisade {
namespace {

// A battle drawn in software onto a hidden window, as the screenshots are.
class SceneRendererTest : public ::testing::Test, public test::HeadlessBackends<> {
protected:
    void SetUp() override {
        ASSERT_EQ(surface.problem(), "");
        engine = std::make_unique<Engine>(test::shippedContent(), backends(), 7);
        engine->loadSceneNow(1);
        engine->runFrame();
    }
    void TearDown() override { engine.reset(); }
    bool drawn() { return surface.scene().drawIfChanged(engine->world(), nullptr, nullptr); }

    test::SoftwareScreen surface;
    // Declared last so that it is destroyed first, while the content and the backends it was given
    // still exist.
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneRendererTest, AFrameIsDrawnOnlyWhenSomethingOnItChanged) {
    World& world = engine->world();
    SpriteRenderer* sprite = world.findObjectOfType<SpriteRenderer>();
    Text* label = world.findObjectOfType<Text>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(label, nullptr);

    EXPECT_TRUE(drawn()) << "the first frame";
    EXPECT_FALSE(drawn()) << "nothing moved";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a sprite moves",
         [&] {
             sprite->gameObject().setPosition(sprite->gameObject().position() + Vec3{0.5f, 0, 0});
         }},
        {"a sprite is tinted", [&] { sprite->color.a *= 0.5f; }},
        {"a label's text", [&] { label->setText(label->text + "!"); }},
        {"a sprite is hidden", [&] { sprite->gameObject().setActive(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_TRUE(drawn());
        EXPECT_FALSE(drawn()) << "and then it holds still";
    }

    surface.scene().draw(world, nullptr, nullptr);
    EXPECT_GT(surface.scene().spritesDrawn(), 0) << "an unconditional draw draws a still frame too";
    EXPECT_FALSE(drawn());
}

// The card stands for a full-screen advert: nothing of the battle or its panels may show
// through it, so what lies behind makes no difference to a single pixel.
TEST_F(SceneRendererTest, TheVideoCardHidesEverythingBehindIt) {
    double now = 0.0;
    DesktopRewardedVideo video(false, [&] { return now; });
    video.show("rewardedVideo");
    ASSERT_TRUE(video.cardVisible());
    const auto frame = [&] {
        surface.scene().draw(engine->world(), nullptr, &video);
        std::vector<Uint32> pixels(1280 * 720);
        EXPECT_EQ(SDL_RenderReadPixels(surface.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1280 * 4),
                  0);
        return pixels;
    };
    const std::vector<Uint32> overBattle = frame();
    EXPECT_GT(surface.scene().hiddenCalls(), 0u) << "what the card hides is not drawn at all";
    GameObject* panel = engine->world().find("Canvas")->findChild("VictoryPanel");
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    EXPECT_TRUE(frame() == overBattle) << "the victory panel showed through the card";
}

// The title and the video card hide whole screens of labels; rasterising them would only delay
// the frame, so they wait until there is time, and are ready before the cover goes.
TEST_F(SceneRendererTest, LinesUnderACoverAreRasterisedOnlyWhenThereIsTime) {
    double now = 0.0;
    DesktopRewardedVideo video(false, [&] { return now; });
    video.show("rewardedVideo");
    surface.scene().draw(engine->world(), nullptr, &video);
    const std::size_t shown = surface.text().size();
    EXPECT_EQ(shown, 4u) << "only the card's own four lines";
    EXPECT_EQ(surface.text().prepareWaiting(1e9), 0u);
    const std::size_t all = surface.text().size();
    EXPECT_GT(all, shown) << "the battle's labels were noted while they were hidden";
    surface.scene().draw(engine->world(), nullptr, nullptr);
    EXPECT_EQ(surface.text().size(), all) << "each was rasterised ahead as it is drawn, none again";
}

} // namespace
} // namespace palisade
