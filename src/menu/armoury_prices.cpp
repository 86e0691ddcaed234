#include "menu/armoury_prices.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/main_menu_controller.h"
#include "platform/content/content_error.h"
#include "platform/content/json_file.h"

namespace palisade {

namespace {

using nlohmann::json;
using Prices = std::vector<MainMenuController::ShownPrice>;

const json& member(const json& j, const char* name) {
    static const json kMissing;
    return j.is_object() && j.contains(name) ? j[name] : kMissing;
}

std::string stringOf(const json& j, const char* name) {
    const json& value = member(j, name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string at(const std::string& pointer, const char* key) { return pointerJoin(pointer, key); }
std::string at(const std::string& pointer, std::size_t index) { return pointerJoin(pointer, index); }

// The buy button `button`, selling for `price`: its child "Price" shows that number.
void checkButton(const json& button, const MainMenuController::ShownPrice& price, const std::string& file,
                 const std::string& pointer) {
    const std::string want = std::to_string(price.price);
    const std::string where =
        std::string(", the price of ") + price.button + " in the armoury's price list (src/menu/armoury.cpp)";
    const json& children = member(button, "children");
    for (std::size_t i = 0; children.is_array() && i < children.size(); ++i) {
        if (stringOf(children[i], "name") != "Price") continue;
        const json& components = member(children[i], "components");
        for (std::size_t k = 0; components.is_array() && k < components.size(); ++k) {
            if (stringOf(components[k], "type") != "Text") continue;
            const json& text = member(member(components[k], "fields"), "text");
            if (!text.is_string() || text.get<std::string>() != want)
                throw ContentError(file,
                                   at(at(at(at(at(at(pointer, "children"), i), "components"), k), "fields"), "text"),
                                   "expected \"" + want + "\"" + where + ", found " + describeJson(text));
            return;
        }
    }
    throw ContentError(file, pointer, "expected a child \"Price\" whose Text shows \"" + want + "\"" + where);
}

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

// Most scenes hold no buy button: spare start-up their parse.
bool mentionsAButton(const std::filesystem::path& file, const Prices& prices) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const MainMenuController::ShownPrice& price : prices)
        if (text.find(std::string("\"") + price.button + "\"") != std::string::npos) return true;
    return false;
}

} // namespace

void checkArmouryPrices(const std::filesystem::path& contentRoot) {
    const Prices prices = MainMenuController::armouryPrices();
    for (const std::filesystem::path& file : jsonFilesOf(contentRoot / "scenes")) {
        if (!mentionsAButton(file, prices)) continue;
        const std::string name = contentDisplayName(file, contentRoot);
        walk(readJsonFile(file, name), prices, name, "");
    }
}

} // namespace palisade
