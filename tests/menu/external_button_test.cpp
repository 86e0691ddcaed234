/*
 * Covers the menu's link buttons from the press to the page, and the rules for the addresses
 * behind them. The button tests press by name in a whole menu and read the opened pages back from
 * its recording shell, which can also be told to fail. The address tests leave the menu out: they
 * ask LinkSettings about single strings, then load small content folders whose links.json is good
 * or bad. An address is thus judged while content loads, before a button can use it.
 */
#include "menu/external_button.h"

#include <gtest/gtest.h>

#include <string>

#include "menu_game.h"
#include "platform/content/content_error.h"
#include "platform/content/content_library.h"
#include "platform/content/link_settings.h"
#include "platform/graphics/ui.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"
#include "temp_content_dir.h"

namespace palisade {
namespace {

using test::MenuGame;

TEST(ExternalButton, EachLinkButtonOpensItsOwnHttpsAddressOnce) {
    const LinkSettings& links = test::shippedContent().links();
    const std::pair<const char*, std::string_view> buttons[] = {{"StoreLink", externalButton::kStorePage},
                                                                {"ChatLink", externalButton::kChatInvite},
                                                                {"SocialLink", externalButton::kSocialProfile},
                                                                {"VideoLink", externalButton::kVideoChannel}};
    MemoryStore store;
    MenuGame menu(store);
    menu.click("StartButton");
    std::size_t opened = 0;
    for (const auto& [button, link] : buttons) {
        const std::string address(links.address(link));
        // Searching backwards from position 0 can match only at the start, so this asks for a
        // prefix, not for the text somewhere inside.
        ASSERT_EQ(address.rfind("https://example.org/", 0), 0u) << link;
        ASSERT_TRUE(menu.click(button)) << button;
        // The running count shows that each press opens exactly one page: after the third button
        // the shell must hold three.
        ASSERT_EQ(menu.game().shell().opened().size(), ++opened) << button;
        EXPECT_EQ(menu.game().shell().opened().back(), address) << button;
    }
    EXPECT_FALSE(menu.game().shell().quitRequested());
    EXPECT_EQ(menu.activeScene(), 0);
}

// On a machine with no browser the press opens nothing, and the menu says so for a few
// seconds; with a browser it says nothing.
TEST(ExternalButton, APageThatCannotOpenShowsANoticeForAFewSeconds) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "no browser" : "a browser");
        MemoryStore store;
        MenuGame menu(store);
        menu.click("StartButton");
        menu.game().runFrames(1);
        EXPECT_FALSE(menu.shown("LinkNotice"));
        menu.game().shell().setPagesFail(fails);
        ASSERT_TRUE(menu.click("ChatLink"));
        menu.game().runFrames(1);
        EXPECT_EQ(menu.shown("LinkNotice"), fails);
        if (fails) {
            const GameObject* label = menu.world().find("LinkNotice")->findChild("Label");
            EXPECT_NE(label->getComponent<Text>()->text.find("could not be opened"), std::string::npos);
        }
        menu.game().runSeconds(5.0);
        EXPECT_FALSE(menu.shown("LinkNotice")) << "gone again";
        EXPECT_EQ(menu.activeScene(), 0);
    }
}

TEST(LinkSettings, RefusesAnythingButAPlainHttpsAddress) {
    const char* refused[] = {"http://example.org/",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "https://",
                             "https://user@example.org/",
                             "https://example.org/a b",
                             "https://example.org/\n--new-window",
                             " https://example.org/"};
    for (const char* address : refused) {
        // A fresh string for each address, so a reason left over from the one before cannot pass
        // for this one's.
        std::string why;
        EXPECT_FALSE(LinkSettings::acceptable(address, why)) << address;
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    EXPECT_TRUE(LinkSettings::acceptable("https://example.org/palisade?x=1#y", why));
    // Its characters are all allowed ones, so the length alone, 20 + 3000 = 3020, must get it
    // refused.
    EXPECT_FALSE(LinkSettings::acceptable("https://example.org/" + std::string(3000, 'a'), why));
}

TEST(LinkSettings, ContentWithANonHttpsLinkIsRefusedNamingTheFileAndEntry) {
    // The layers, the scene and the build list stay the same through all three loads, so only
    // links.json decides the outcome.
    test::TempContentDir dir;
    dir.write("layers.json", R"({"layers": ["Default"]})");
    dir.write("scenes/menu.json", R"({"name": "main menu", "objects": []})");
    dir.writeBuildList({"menu.json"});
    dir.write("links.json", R"({"storePage": "https://example.org/ok", "chatInvite": "http://example.org/chat"})");
    try {
        ContentLibrary content(test::gameTypes(), dir.root());
        FAIL() << "a plain-http link was accepted";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/links.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/chatInvite"), std::string::npos) << message;
        EXPECT_NE(message.find("https://"), std::string::npos) << message;
    }
    // The same folder now loads, which shows that the link was the one thing wrong, and that
    // chatInvite may be left out.
    dir.write("links.json", R"({"storePage": "https://example.org/ok"})");
    EXPECT_EQ(ContentLibrary(test::gameTypes(), dir.root()).links().address("storePage"), "https://example.org/ok");
    // A number where an address belongs must end in the same kind of error as a bad address.
    dir.write("links.json", R"({"storePage": 7})");
    EXPECT_THROW(ContentLibrary(test::gameTypes(), dir.root()), ContentError);
}

} // namespace
} // namespace palisade
