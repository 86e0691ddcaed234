/*
 * Holds the prices a player sees in the armoury to the list the game charges from. One test runs
 * the check on the shipped content; the other spoils one label at a time in the shipped menu's
 * text and puts each copy through a temporary content folder. Each refusal must name the scene
 * file, a path into its objects and what was expected there.
 */
#include "menu/armoury_prices.h"

#include <string>

#include <gtest/gtest.h>

#include "content_text.h"
#include "platform/content/content_error.h"
#include "temp_content_dir.h"

namespace palisade {
namespace {

// The menu with the first `from` after the object named `button` replaced by `to`.
std::string changedAfter(const std::string& button, const std::string& from, const std::string& to) {
    // The search for `from` starts at the button's name, so the same text on an earlier object is
    // left alone. A missing name or text fails the test and gives the menu back unchanged, since a
    // search from npos finds nothing.
    std::string text = test::shippedText("scenes/main_menu.json");
    const std::size_t start = text.find("\"name\": \"" + button + "\"");
    EXPECT_NE(start, std::string::npos) << button;
    const std::size_t at = text.find(from, start);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The refusal of `menu` as the main menu scene, or "" when it is accepted.
std::string refusal(const std::string& menu) {
    test::TempContentDir dir;
    dir.write("scenes/main_menu.json", menu);
    return dir.refusalBy(checkArmouryPrices);
}

TEST(ArmouryPrices, TheShippedMenuShowsWhatTheArmouryCharges) {
    EXPECT_NO_THROW(checkArmouryPrices(ContentFiles::read(PALISADE_TEST_CONTENT_DIR)));
}

TEST(ArmouryPrices, ALabelThatDiffersFromThePriceListIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* what;
        std::string menu;
        const char* refused;
    };
    const Case cases[] = {
        {"the Gatling gun shown for less", changedAfter("BuyGatlingButton", "\"text\": \"5000\"", "\"text\": \"4999\""),
         "/fields/text: expected \"5000\", the price of BuyGatlingButton in the armoury's price list"},
        {"the second fence tier shown at the third's price",
         changedAfter("FenceUpgradeButton2", "\"text\": \"500\"", "\"text\": \"1000\""),
         "expected \"500\", the price of FenceUpgradeButton2"},
        {"the powder keg men shown for a tenth",
         changedAfter("BoomerBuyButton", "\"text\": \"1500\"", "\"text\": \"150\""),
         "expected \"1500\", the price of BoomerBuyButton"},
        {"a buy button with no price label",
         changedAfter("BoomerBuyButton", "\"name\": \"Price\"", "\"name\": \"Cost\""),
         "expected a child \"Price\" whose Text shows \"1500\""},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(c.menu);
        // The path must lead into the scene's objects; the second check ties the message to the
        // label this case changed.
        EXPECT_NE(message.find("content/scenes/main_menu.json: /objects/"), std::string::npos)
            << c.what << ": " << message;
        EXPECT_NE(message.find(c.refused), std::string::npos) << c.what << ": " << message;
    }
}

} // namespace
} // namespace palisade
