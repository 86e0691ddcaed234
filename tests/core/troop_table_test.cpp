/*
 * Checks that the troop prices written in scene content agree with the table in kTroops. The
 * shipped content has to pass, while scenes with one price, troop name or hint changed have to be
 * refused with a message that leads to the field. Each trial scene goes through refusal(), which
 * puts it in a temporary content directory and runs checkTroopPrices on it.
 */
#include "core/troop_table.h"

#include <string>

#include <gtest/gtest.h>

#include "content_text.h"
#include "platform/content/content_error.h"
#include "temp_content_dir.h"

namespace palisade {
namespace {

using test::replacedOnce;
using test::shippedText;

// The refusal for `scene` written as scenes/hud.json, or "" when it is accepted.
std::string refusal(const std::string& scene) {
    // A new directory for each call keeps one case from affecting the next. The scene is always
    // named hud.json, even when its text comes from the battlefield, so messages carry that path.
    test::TempContentDir dir;
    dir.write("scenes/hud.json", scene);
    return dir.refusalBy(checkTroopPrices);
}

TEST(TroopTable, TheShippedHudShowsEveryTroopAtItsTablePrice) {
    EXPECT_NO_THROW(checkTroopPrices(ContentFiles::read(PALISADE_TEST_CONTENT_DIR)));
    const std::string hud = shippedText("scenes/player_side.json");
    // Goes from the table to the HUD, so a troop missing from the HUD fails too. The match is on
    // raw text such as "troop": "Gatling", "cost": 25, so key order and spacing in the scene file
    // matter.
    for (const TroopFacts& t : kTroops)
        EXPECT_NE(hud.find("\"troop\": \"" + std::string(t.name) + "\", \"cost\": " + std::to_string(t.price)),
                  std::string::npos)
            << t.name;
}

TEST(TroopTable, APriceTheTableDoesNotHoldIsRefusedNamingTheFileAndField) {
    const std::string hud = shippedText("scenes/player_side.json");
    const std::string field = shippedText("scenes/battlefield.json");
    struct Case {
        const char* what;
        std::string scene;
        const char* refused; // a part of the message; "" when the scene is accepted
    };
    // The table also governs the hints: the Gatling caption must appear at 25 AP, and the
    // cannoneer's must say 12 AP. The accepted override differs from the refused one only in
    // costing 15 instead of 14, which shows that the price is what decides.
    const Case cases[] = {
        {"the Gatling crew one AP cheaper",
         replacedOnce(hud, "\"troop\": \"Gatling\", \"cost\": 25", "\"troop\": \"Gatling\", \"cost\": 24"),
         "content/scenes/hud.json: /objects/"},
        {"a price with no troop named", replacedOnce(hud, "\"troop\": \"Bomber\", ", ""),
         "expected the troop whose price"},
        {"an unknown troop", replacedOnce(hud, "\"troop\": \"Bomber\"", "\"troop\": \"Sniper\""),
         "found a string (\"Sniper\")"},
        {"an override at another price",
         R"({"overrides": [{"object": "/B", "component": "TroopPrice", "fields": {"troop": "Armoured", "cost": 14}}]})",
         "expected 15, the price of Armoured"},
        {"the Gatling crew's hint coming up a point early",
         replacedOnce(field, "GatlingCostHint/Caption\", \"atLeast\": 25",
                      "GatlingCostHint/Caption\", \"atLeast\": 24"),
         "/fields/atLeast: expected 25, the price of Gatling"},
        {"the cannoneer's hint naming another price", replacedOnce(field, "Cannoneer: 12 AP", "Cannoneer: 11 AP"),
         "/fields/text: expected a text saying \"12 AP\", the price of Cannoneer"},
        {"an override at the table's price",
         R"({"overrides": [{"object": "/B", "component": "TroopPrice", "fields": {"troop": "Armoured", "cost": 15}}]})",
         ""},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(c.scene);
        // An empty string is found in any message, so an accepted case needs its own comparison or
        // it would pass even when refused.
        if (std::string(c.refused).empty()) {
            EXPECT_EQ(message, "") << c.what;
        } else {
            EXPECT_NE(message.find(c.refused), std::string::npos) << c.what << ": " << message;
        }
    }
    EXPECT_NE(refusal(cases[0].scene).find("/cost: expected 25, the price of Gatling"), std::string::npos);
}

} // namespace
} // namespace palisade
