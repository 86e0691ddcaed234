// Esc on each screen of the menu: it closes the panel on top, or goes back one screen, and
// nothing else; a press goes to one panel only, however many are open.

#include "menu/escape_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_game.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"

namespace palisade {
namespace {

using test::MenuGame;

struct Screen {
    const char* name;
    std::vector<const char*> open; // shown, in this order, before the press
    std::vector<const char*> shownAfter;
    std::vector<const char*> hiddenAfter;
};

TEST(EscapeKey, ClosesThePanelOnTopOrGoesBackOneScreen) {
    const Screen screens[] = {
        {"the title", {}, {"TitlePanel"}, {}},
        {"the map", {"!TitlePanel"}, {"TitlePanel"}, {}},
        {"the armoury", {"!TitlePanel", "ArmouryPanel"}, {}, {"ArmouryPanel", "TitlePanel"}},
        {"the challenges", {"!TitlePanel", "ChallengesPanel"}, {}, {"ChallengesPanel", "TitlePanel"}},
        {"war mode", {"!TitlePanel", "WarModePanel"}, {}, {"WarModePanel", "TitlePanel"}},
        {"war mode locked", {"!TitlePanel", "LockedWarModePanel"}, {}, {"LockedWarModePanel", "TitlePanel"}},
        {"too few points over the armoury",
         {"!TitlePanel", "ArmouryPanel", "NotEnoughPanel"},
         {"ArmouryPanel"},
         {"NotEnoughPanel", "TitlePanel"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        MemoryStore store;
        MenuGame menu(store);
        for (const char* name : s.open) {
            const bool hide = name[0] == '!';
            GameObject* o = menu.world().find("Canvas")->findChild(hide ? name + 1 : name);
            ASSERT_NE(o, nullptr) << name;
            o->setActive(!hide);
        }
        menu.game().input().pressKey(EscapeKey::kEscape);
        menu.game().runFrames(1);
        for (const char* name : s.shownAfter) EXPECT_TRUE(menu.shown(name)) << name;
        for (const char* name : s.hiddenAfter) EXPECT_FALSE(menu.shown(name)) << name;
        EXPECT_EQ(menu.activeScene(), 0);
    }
}

} // namespace
} // namespace palisade
