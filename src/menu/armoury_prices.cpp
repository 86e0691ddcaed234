/*
 * Checks at load that the price labels written in the scene files agree with the price list the
 * purchases charge from. Each scene's text is first searched for a quoted "Price", then parsed
 * down to a few keys, then walked recursively; each object named like a listed button has its
 * label compared. The JSON pointer is built up along the walk, so an error can name the exact
 * spot. The first mismatch throws and ends the whole check.
 */
#include "menu/armoury_prices.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_members.h"
#include "menu/main_menu_controller.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/json_file.h"

namespace palisade {

namespace {

using nlohmann::json;
using Prices = std::vector<MainMenuController::ShownPrice>;

std::string at(const std::string& pointer, const char* key) { return pointerJoin(pointer, key); }
std::string at(const std::string& pointer, std::size_t index) { return pointerJoin(pointer, index); }

// The buy button `button`, selling for `price`: its child "Price" shows that number.
void checkButton(const json& button, const MainMenuController::ShownPrice& price, const std::string& file,
                 const std::string& pointer) {
    // The label must be a JSON string equal to the plain decimal number: a price of 500 accepts
    // "500", but neither "500 pts" nor the bare number 500.
    const std::string want = std::to_string(price.price);
    const std::string where =
        std::string(", the price of ") + price.button + " in the armoury's price list (src/menu/armoury.cpp)";
    const json& children = memberOf(button, "children");
    for (std::size_t i = 0; children.is_array() && i < children.size(); ++i) {
        // A "Price" child without a Text component does not end the search; the first Text found
        // under such a child decides. Running out of children, or having no list of them, leads to
        // the throw at the end.
        if (stringOf(children[i], "name") != "Price") continue;
        const json& components = memberOf(children[i], "components");
        for (std::size_t k = 0; components.is_array() && k < components.size(); ++k) {
            if (stringOf(components[k], "type") != "Text") continue;
            const json& text = memberOf(memberOf(components[k], "fields"), "text");
            // With pointer "/objects/3", i 0 and k 1, the error points to
            // /objects/3/children/0/components/1/fields/text.
            if (!text.is_string() || text.get<std::string>() != want)
                throw ContentError(file,
                                   at(at(at(at(at(at(pointer, "children"), i), "components"), k), "fields"), "text"),
                                   "expected \"" + want + "\"" + where + ", found " + describeJson(text));
            return;
        }
    }
    throw ContentError(file, pointer, "expected a child \"Price\" whose Text shows \"" + want + "\"" + where);
}

// Having "components" is what marks a JSON object as a scene object here. The walk goes on below a
// matched button too, and a listed button that appears in no scene raises no error.
void walk(const json& j, const Prices& prices, const std::string& file, const std::string& pointer) {
    if (j.is_object()) {
        if (j.contains("components")) {
            const std::string name = stringOf(j, "name");
            for (const MainMenuController::ShownPrice& price : prices)
                if (name == price.button) checkButton(j, price, file, pointer);
        }
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), prices, file, pointerJoin(pointer, it.key()));
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], prices, file, pointerJoin(pointer, i));
    }
}

// The scene with only what the check reads: the object tree, names, component types and texts.
// Leaving out the rest (placements, colours, sprites, calls) spares start-up most of the
// menu's parse; lists keep all their items, so pointers into the file stay true.
json treeOf(const std::string& text) {
    const json::parser_callback_t keep = [](int, json::parse_event_t event, json& parsed) {
        // Refusing a key event makes the parser drop that key with its whole value. A new key that
        // checkButton or walk reads must be added to this list, or it will look absent.
        if (event != json::parse_event_t::key) return true;
        const std::string& key = parsed.get_ref<const std::string&>();
        return key == "objects" || key == "children" || key == "components" || key == "name" || key == "type" ||
               key == "fields" || key == "text";
    };
    return json::parse(text, keep);
}

} // namespace

void checkArmouryPrices(const ContentFiles& files) {
    const Prices prices = MainMenuController::armouryPrices();
    for (const std::filesystem::path& file : files.filesIn("scenes")) {
        const std::string name = contentDisplayName(file, files.root());
        const std::string* text = files.bytes(file);
        if (!text) throw ContentError(name, "", files.problemWith(file));
        // Most scenes hold no buy button: spare start-up their parse.
        if (text->find("\"Price\"") == std::string::npos) continue;
        try {
            walk(treeOf(*text), prices, name, "");
        } catch (const json::exception& e) {
            throw ContentError(name, "", std::string("expected valid JSON, ") + e.what());
        }
    }
}

} // namespace palisade
