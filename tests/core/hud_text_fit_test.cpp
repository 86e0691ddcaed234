// Every line of text the battle screens show, measured in the game's own font: it must fit
// the rectangle it is centred in, the panel behind it, and the screen. A line one word too
// long is only seen in a window otherwise.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/battle_tutorial.h"
#include "core/briefing.h"
#include "core/core_fixture.h"
#include "platform/backends/sdl/sdl_text_cache.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"

namespace palisade {
namespace {

// The panel sprites' borders (thinner on small buttons): text running onto them looks cut off.
constexpr float kPanelBorder = 12.0f;
float borderOf(const CanvasRect& box) { return std::min(kPanelBorder, box.w / 8.0f); }
constexpr int kBattleScenes = 35;

class Fonts {
public:
    explicit Fonts(std::string file) : m_file(std::move(file)) {}
    ~Fonts() {
        for (auto& [size, f] : m_fonts) TTF_CloseFont(f);
    }
    int width(const std::string& text, int size) {
        TTF_Font*& f = m_fonts[size];
        if (!f) f = TTF_OpenFont(m_file.c_str(), size);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return -1;
        return w;
    }

private:
    std::string m_file;
    std::map<int, TTF_Font*> m_fonts;
};

class HudTextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (findGameFont().empty()) GTEST_SKIP() << "the game's font is not installed";
        ASSERT_EQ(TTF_Init(), 0);
        fonts = std::make_unique<Fonts>(findGameFont());
    }
    void TearDown() override {
        if (fonts) {
            fonts.reset();
            TTF_Quit();
        }
    }

    // `shown` as the Text `label` would draw it: centred in its rectangle.
    void expectFits(const Text& label, const std::string& shown, const std::string& where) {
        if (shown.empty()) return;
        const float w = static_cast<float>(fonts->width(shown, label.fontSize));
        ASSERT_GT(w, 0.0f) << where;
        const CanvasRect r = canvasRectOf(label.gameObject());
        const float left = r.x + (r.w - w) * 0.5f, right = left + w;
        EXPECT_LE(w, r.w) << where << ": \"" << shown << "\" is " << w << " px in a " << r.w << " px line";
        EXPECT_TRUE(left >= kCanvas.x && right <= kCanvas.w) << where << ": \"" << shown << "\" leaves the screen";
        const GameObject* parent = label.gameObject().parent();
        if (parent && parent->getComponent<Image>() && !parent->getComponent<Image>()->sprite.empty()) {
            const CanvasRect box = canvasRectOf(*parent);
            const float border = borderOf(box);
            EXPECT_TRUE(left >= box.x + border && right <= box.x + box.w - border)
                << where << ": \"" << shown << "\" runs over the edge of its " << box.w << " px panel";
        }
    }

    std::unique_ptr<Fonts> fonts;
};

TEST_F(HudTextFitTest, EveryBattleTextFitsItsBox) {
    for (int scene = 1; scene <= kBattleScenes; ++scene) {
        MemoryStore store;
        core_test::TestGame game(store);
        game.game().boot(scene);
        game.game().runFrames(2);
        const std::string where = "scene " + std::to_string(scene);
        for (const GameObject* o : game.world().objects())
            if (const Text* t = o->getComponent<Text>()) expectFits(*t, t->text, where + " " + o->name());
        if (const Briefing* b = game.world().findObjectOfType<Briefing>()) {
            expectFits(*b->nameLabel.get(), b->missionName, where + " briefing");
            expectFits(*b->lineLabel.get(), b->line, where + " briefing");
        }
        if (const BattleTutorial* tutorial = game.world().findObjectOfType<BattleTutorial>())
            for (const std::string& hint : tutorial->hints)
                expectFits(*tutorial->hintText.get(), hint, where + " hint");
    }
}

} // namespace
} // namespace palisade
