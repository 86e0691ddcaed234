/*
 * Checks that the weapon and shell burst numbers in the content match the weapon table. The
 * shipped content must pass as it is. Each trial then swaps or adds one file through refusal(),
 * which runs checkWeaponTable on a temporary copy of the two files concerned and returns its
 * message for comparison with the expected fragment.
 */
#include "core/weapon_table.h"

#include <string>

#include <gtest/gtest.h>

#include "content_text.h"
#include "platform/content/content_error.h"
#include "temp_content_dir.h"

namespace palisade {
namespace {

using test::replacedOnce;
using test::shippedText;

// The refusal when the shipped file `relative` is replaced by `text`, or "" when it is accepted.
std::string refusal(const std::string& relative, const std::string& text) {
    test::TempContentDir dir;
    // Both files are laid down first, so each case differs from the shipped content in a single
    // file.
    for (const char* file : {"scenes/player_side.json", "templates/shell_burst.json"})
        dir.write(file, shippedText(file));
    // Has to come after the loop, or the shipped text would overwrite the changed one. A new name
    // such as scenes/extra.json adds a third file instead.
    dir.write(relative, text);
    return dir.refusalBy(checkWeaponTable);
}

TEST(WeaponTable, TheShippedContentCarriesTheTableNumbers) {
    EXPECT_NO_THROW(checkWeaponTable(ContentFiles::read(PALISADE_TEST_CONTENT_DIR)));
}

// Each case changes one number the table holds in a copy of the shipped content; the check must
// find it, which also shows it reads every weapon and the burst.
TEST(WeaponTable, ANumberTheTableDoesNotHoldIsRefusedNamingTheFileAndField) {
    const std::string hud = "scenes/player_side.json";
    const std::string burst = "templates/shell_burst.json";
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        const char* refused; // a part of the message; "" when the content is accepted
    };
    // Most cases change one value, such as bulletMax from 6 to 7, and expect the message to give
    // the table's 6. Taking out the cannon's WeaponReloadTime is refused as well, so a field left
    // to its default is still compared. An override answers only for the fields it names: beltMax
    // 90 with fireRate 0.3 is accepted though it gives no other number, while beltMax 120 is
    // refused.
    const Case cases[] = {
        {"a musket magazine of 7", hud, replacedOnce(shippedText(hud), "\"bulletMax\": 6,", "\"bulletMax\": 7,"),
         "/bulletMax: expected 6, the bulletMax of Musket in the weapon table"},
        {"the long rifle firing as a musket", hud,
         replacedOnce(shippedText(hud), "\"nameWp\": \"MP5\"", "\"nameWp\": \"PISTOL\""),
         "/nameWp: expected \"MP5\", the nameWp of LongRifle"},
        {"a cheaper Gatling belt", hud,
         replacedOnce(shippedText(hud), "\"RechargePrice\": 20", "\"RechargePrice\": 19"),
         "expected 20, the RechargePrice of Gatling"},
        {"a slower cannon", hud, replacedOnce(shippedText(hud), "\"fireRate\": 1.2}", "\"fireRate\": 1.3}"),
         "/defaultConfing/fireRate: expected 1.2, the fireRate of Cannon"},
        {"a cannon reload left to the default", hud, replacedOnce(shippedText(hud), "\"WeaponReloadTime\": 2.5, ", ""),
         "expected 2.5, the WeaponReloadTime of Cannon"},
        {"a weapon the table does not know", hud,
         replacedOnce(shippedText(hud), "{\"name\": \"Cannon\"", "{\"name\": \"Mortar\""),
         "\"Mortar\", which is none of"},
        {"a stronger shell burst", burst, replacedOnce(shippedText(burst), "\"damage\": 10", "\"damage\": 11"),
         "content/templates/shell_burst.json: /children/2/components/2/fields/damage: expected 10"},
        {"a wider shell burst", burst, replacedOnce(shippedText(burst), "\"radius\": 1.6", "\"radius\": 2"),
         "expected 1.6, the radius of the shell burst"},
        {"an override with another belt", "scenes/extra.json",
         R"({"overrides": [{"object": "/Player/Arm/Musket", "component": "GunWeaponController",
             "fields": {"beltMax": 120}}]})",
         "content/scenes/extra.json: /overrides/0/fields/beltMax: expected 90"},
        {"an override at the table's numbers", "scenes/extra.json",
         R"({"overrides": [{"object": "/Player/Arm/Musket", "component": "GunWeaponController",
             "fields": {"beltMax": 90, "defaultConfing": {"fireRate": 0.3}}}]})",
         ""},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(c.file, c.text);
        // Accepted cases are compared whole, since searching for an empty fragment succeeds in any
        // message and would hide a refusal.
        if (std::string(c.refused).empty()) {
            EXPECT_EQ(message, "") << c.what;
        } else {
            // Only a fragment is matched, which leaves the position of a weapon within the scene
            // free to change. If a case is wrongly accepted, its message is empty and the search
            // fails.
            EXPECT_NE(message.find(c.refused), std::string::npos) << c.what << ": " << message;
        }
    }
}

} // namespace
} // namespace palisade
