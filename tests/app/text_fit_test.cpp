// Every line of text of every screen, as the renderer draws it in the game's font: drawn inside
// the frame it sits on (the panel or button behind it, else the screen) with a margin, and
// never smaller than a person can read in the smallest window the game is played in.
//
// The canvas is drawn at 1280x720 and scaled to the window, so a line's place is the same at
// every size and only its height on screen changes: 854x480 shows it at two thirds. Below
// 12 pixels on screen the pixel font's small letters keep fewer than six rows, and e, a, s and
// o run together; so at 854x480 every line must be at least 12 pixels high, a font size of 18
// on the canvas.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/battle_tutorial.h"
#include "core/briefing.h"
#include "headless_backends.h"
#include "platform/backends/sdl/sdl_scene_renderer.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/letterbox.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"
#include "software_screen.h"

namespace palisade {
namespace {

constexpr float kLegiblePixels = 12.0f;
constexpr float kScreenMargin = 4.0f;
// The panel sprites' borders (thinner on small buttons): text running onto them looks cut off.
float borderOf(const CanvasRect& frame) { return std::min(12.0f, std::min(frame.w, frame.h) / 8.0f); }

struct WindowSize {
    int w, h;
};
constexpr WindowSize kSizes[] = {{1280, 720}, {854, 480}};

// The frame a label sits in: its nearest ancestor drawn with a sprite.
const GameObject* frameOf(const GameObject& label) {
    for (const GameObject* o = label.parent(); o; o = o->parent())
        if (const Image* image = o->getComponent<Image>(); image && !image->sprite.empty()) return o;
    return nullptr;
}

class TextFitTest : public ::testing::Test, public test::HeadlessBackends<> {
protected:
    void SetUp() override {
        ASSERT_EQ(surface.problem(), "");
        surface.scene().keepTexts(true);
    }
    void TearDown() override { engine.reset(); }

    void start(int sceneIndex, const std::map<std::string, int>& keys = {}) {
        engine.reset();
        store = MemoryStore();
        for (const auto& [k, v] : keys) store.setInt(k, v);
        engine = std::make_unique<Engine>(test::shippedContent(), backends(), 7);
        engine->loadSceneNow(0);
        if (sceneIndex != 0) engine->loadSceneNow(sceneIndex);
        engine->runFrame();
        engine->runFrame();
    }
    World& world() { return engine->world(); }

    // Draws the screen as it stands and checks every line on it.
    void check(const std::string& screen) {
        surface.scene().draw(world(), nullptr, nullptr);
        for (const SdlSceneRenderer::DrawnText& t : surface.scene().textsDrawn()) checkLine(screen, t);
        ++screensChecked;
    }

    void checkLine(const std::string& screen, const SdlSceneRenderer::DrawnText& t) {
        const std::string what = screen + ": \"" + t.text + "\"" + (t.object ? " (" + t.object->name() + ")" : "");
        if (!seen.insert(what).second) return;
        for (const WindowSize& size : kSizes) {
            const float scale = Letterbox::fit(size.w, size.h).scale;
            if (t.size * scale < kLegiblePixels - 0.01f) {
                std::ostringstream m;
                m << what << " is " << t.size * scale << " px high at " << size.w << "x" << size.h;
                problems.push_back(m.str());
            }
        }
        // Canvas rectangles have their origin bottom left; the drawn box top left.
        CanvasRect frame{kScreenMargin, kScreenMargin, kCanvas.w - 2 * kScreenMargin, kCanvas.h - 2 * kScreenMargin};
        std::string frameName = "the screen";
        if (const GameObject* f = t.object ? frameOf(*t.object) : nullptr) {
            const CanvasRect r = canvasRectOf(*f);
            const float b = borderOf(r);
            frame = {r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b};
            frameName = f->name();
        }
        const float left = t.x, right = t.x + t.w, top = kCanvas.h - t.y, bottom = kCanvas.h - t.y - t.h;
        if (left < frame.x - 0.5f || right > frame.x + frame.w + 0.5f || bottom < frame.y - 0.5f ||
            top > frame.y + frame.h + 0.5f) {
            std::ostringstream m;
            m << what << " (" << t.w << "x" << t.h << " at " << left << "," << bottom << ") runs out of " << frameName
              << " (" << frame.w << "x" << frame.h << " at " << frame.x << "," << frame.y << ")";
            problems.push_back(m.str());
        }
    }

    // Shows each of `objects` in turn, with what leads to it, checking the screen each time.
    void checkEachShown(const std::string& screen, const std::vector<GameObject*>& objects) {
        for (GameObject* o : objects) {
            std::vector<GameObject*> switched;
            for (GameObject* up = o; up; up = up->parent())
                if (!up->activeSelf()) {
                    up->setActive(true);
                    switched.push_back(up);
                }
            check(screen + " with " + o->name());
            for (GameObject* s : switched) s->setActive(false);
        }
    }

    std::vector<GameObject*> hiddenUnder(const char* root) {
        std::vector<GameObject*> out;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (!o.activeSelf() && (o.getComponent<Image>() || o.getComponent<Text>() || o.getComponent<UiArea>()))
                out.push_back(&o);
            for (GameObject* child : o.children()) walk(*child);
        };
        if (GameObject* r = world().find(root)) walk(*r);
        return out;
    }

    void report() {
        EXPECT_GT(screensChecked, 0);
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << problems.size() << " lines do not fit:" << all;
    }

    test::SoftwareScreen surface;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> problems;
    std::set<std::string> seen;
    int screensChecked = 0;
};

// A store part way through: some missions won, upgrade points to spend, challenges due.
std::map<std::string, int> partWay() {
    std::map<std::string, int> keys{{"UpgradePoints", 123456}, {"Kills", 4321}, {"Casualties", 987}};
    for (int n = 1; n <= 9; ++n) keys["lvl" + std::to_string(n) + "completed"] = 1;
    return keys;
}

TEST_F(TextFitTest, EveryMenuScreenAndPanel) {
    for (const auto& keys : {std::map<std::string, int>{}, partWay()}) {
        const std::string store = keys.empty() ? "fresh store" : "part way";
        start(0, keys);
        check("title, " + store);
        if (GameObject* title = world().find("TitlePanel")) title->setActive(false);
        check("map, " + store);
        std::vector<GameObject*> panels;
        if (GameObject* canvas = world().find("Canvas"))
            for (GameObject* child : canvas->children())
                if (!child->activeSelf()) panels.push_back(child);
        checkEachShown("menu, " + store, panels);
        checkEachShown("menu, " + store, hiddenUnder("BottomBar"));
    }
    report();
}

// A challenge's count grows with the lifetime counters: at its longest it still sits inside its
// row, clear of the row's edge.
TEST_F(TextFitTest, AChallengesLongestCountStaysInItsRow) {
    start(0, {{"Kills", 9999}, {"Casualties", 999}});
    for (GameObject* o : world().objects())
        if (o->name() == "ChallengesPanel") o->setActive(true);
    surface.scene().draw(world(), nullptr, nullptr);
    int counts = 0;
    for (const SdlSceneRenderer::DrawnText& t : surface.scene().textsDrawn()) {
        if (!t.object || t.object->name() != "NotYet") continue;
        ++counts;
        const CanvasRect row = canvasRectOf(*t.object->parent());
        EXPECT_GE(t.x, row.x + kScreenMargin) << t.text;
        EXPECT_LE(t.x + t.w, row.x + row.w - kScreenMargin) << t.text;
    }
    EXPECT_GE(counts, 2) << "\"Kills 9999/10000\" and \"Lost 999/1000\" at least";
}

// The gold arrow over the mission to play next, for each mission in turn: it must leave every
// line of text on the map readable, the briefing line above the top row included.
TEST_F(TextFitTest, TheMapsArrowCoversNoText) {
    for (int next = 1; next <= 32; ++next) {
        std::map<std::string, int> keys;
        for (int n = 1; n < next; ++n) keys["lvl" + std::to_string(n) + "completed"] = 1;
        start(0, keys);
        if (GameObject* title = world().find("TitlePanel")) title->setActive(false);
        const GameObject* mission = world().find("Mission" + std::to_string(next));
        ASSERT_NE(mission, nullptr) << next;
        const GameObject* arrow = mission->findChild("Next")->findChild("Arrow");
        ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "mission " << next << " shows no arrow";
        const CanvasRect a = canvasRectOf(*arrow);
        surface.scene().draw(world(), nullptr, nullptr);
        for (const SdlSceneRenderer::DrawnText& t : surface.scene().textsDrawn()) {
            const float bottom = kCanvas.h - t.y - t.h;
            const bool apart = t.x + t.w <= a.x || t.x >= a.x + a.w || bottom >= a.y + a.h || bottom + t.h <= a.y;
            EXPECT_TRUE(apart) << "the arrow over mission " << next << " covers \"" << t.text << "\"";
        }
    }
}

TEST_F(TextFitTest, EveryBattleScreenPanelHintAndNotice) {
    for (int sceneIndex = 1; sceneIndex <= 35; ++sceneIndex) {
        start(sceneIndex);
        const std::string name = "scene " + std::to_string(sceneIndex);
        check(name);
        if (sceneIndex != 1 && sceneIndex != 33) continue;
        // The HUD's share is the same in every battle; its panels, captions and notices are
        // checked on a mission and a war-mode battle.
        if (BattleTutorial* tutorial = world().findObjectOfType<BattleTutorial>())
            for (const std::string& hint : tutorial->hints)
                if (Text* label = tutorial->hintText.get()) {
                    label->setText(hint);
                    check(name + " hint");
                }
        checkEachShown(name, hiddenUnder("Canvas"));
        checkEachShown(name, hiddenUnder("TroopButtons"));
        surface.scene().draw(world(), nullptr, nullptr);
        for (const char* notice : {"Progress is not being saved: the progress store cannot be written",
                                   "Progress is not being saved: the disk is full; free some space on it"}) {
            surface.scene().drawNotice(notice);
            for (const SdlSceneRenderer::DrawnText& t : surface.scene().textsDrawn())
                if (!t.object) checkLine(name + " notice", t);
        }
        // The stand-in for a rewarded video, over the whole screen.
        double now = 0.0;
        DesktopRewardedVideo video(false, [&] { return now; });
        video.show("rewardedVideo");
        surface.scene().draw(world(), nullptr, &video);
        for (const SdlSceneRenderer::DrawnText& t : surface.scene().textsDrawn())
            if (!t.object) checkLine(name + " video card", t);
    }
    report();
}

} // namespace
} // namespace palisade
