/*
 * Checks that scenes and templates show each troop at its price in kTroops. checkTroopPrices skips
 * files whose text mentions neither a TroopPrice nor a cost hint, parses the rest and hands them
 * to walk, which goes down the whole JSON tree and sends price entries to checkOne and hint
 * objects to checkHint. The JSON pointer grows along with the descent, so the first mismatch stops
 * the check with a ContentError that names its place.
 */
#include "core/troop_table.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/json_members.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/json_file.h"

namespace palisade {

namespace {

// The fields of one TroopPrice, as a component entry ("type") or an override ("component").
void checkOne(const nlohmann::json& fields, const std::string& file, const std::string& ptr) {
    // An entry that sets no cost, such as an override changing only a colour, has nothing to
    // compare; one that sets a cost must name its troop too.
    if (!fields.is_object() || !fields.contains("cost")) return;
    const nlohmann::json& troop = fields.contains("troop") ? fields["troop"] : nlohmann::json();
    const TroopFacts* facts = nullptr;
    for (const TroopFacts& f : kTroops)
        if (troop.is_string() && troop.get<std::string>() == f.name) facts = &f;
    if (!facts)
        throw ContentError(file, pointerJoin(ptr, "troop"),
                           "expected the troop whose price this shows (RedCoat, Armoured, Cannoneer, Bomber or "
                           "Gatling), found " +
                               describeJson(troop));
    const nlohmann::json& cost = fields["cost"];
    // A cost written as 12.0 is refused as well, since only an integer passes.
    if (!cost.is_number_integer() || cost.get<long long>() != facts->price)
        throw ContentError(file, pointerJoin(ptr, "cost"),
                           std::string("expected ") + std::to_string(facts->price) + ", the price of " + facts->name +
                               " in the troop table (src/core/troop_table.h), found " + describeJson(cost));
}

std::string inTable(const TroopFacts& t) {
    return std::string(", the price of ") + t.name + " in the troop table (src/core/troop_table.h)";
}

// The Text of the caption under a cost hint (its child "Caption", whose child "Text" shows it).
void checkHintText(const nlohmann::json& hint, const TroopFacts& t, const std::string& file, const std::string& ptr) {
    // The leading space keeps a longer number from passing: for a price of 2, the text ": 12 AP"
    // holds "2 AP" but not " 2 AP". The refusals drop the space again with substr(1).
    const std::string want = " " + std::to_string(t.price) + " AP";
    const nlohmann::json& captions = memberOf(hint, "children");
    for (std::size_t i = 0; captions.is_array() && i < captions.size(); ++i) {
        if (stringOf(captions[i], "name") != "Caption") continue;
        const nlohmann::json& lines = memberOf(captions[i], "children");
        for (std::size_t k = 0; lines.is_array() && k < lines.size(); ++k) {
            const nlohmann::json& components = memberOf(lines[k], "components");
            for (std::size_t c = 0; components.is_array() && c < components.size(); ++c) {
                if (stringOf(components[c], "type") != "Text") continue;
                const nlohmann::json& text = memberOf(memberOf(components[c], "fields"), "text");
                // The first Text met under a Caption decides: it either carries the price and ends
                // the check, or is refused at its own pointer.
                if (text.is_string() && text.get<std::string>().find(want) != std::string::npos) return;
                std::string at = pointerJoin(pointerJoin(pointerJoin(ptr, "children"), i), "children");
                at = pointerJoin(pointerJoin(pointerJoin(pointerJoin(at, k), "components"), c), "fields");
                throw ContentError(file, pointerJoin(at, "text"),
                                   "expected a text saying \"" + want.substr(1) + "\"" + inTable(t) + ", found " +
                                       describeJson(text));
            }
        }
    }
    // Reached when the hint has no Caption child, or no Text among that caption's children; the
    // pointer is then the hint itself.
    throw ContentError(file, ptr, "expected a caption whose text says \"" + want.substr(1) + "\"" + inTable(t));
}

// A troop's cost hint: its HudCaption comes up at the price, and its caption says the price.
void checkHint(const nlohmann::json& hint, const TroopFacts& t, const std::string& file, const std::string& ptr) {
    const nlohmann::json& components = memberOf(hint, "components");
    for (std::size_t i = 0; components.is_array() && i < components.size(); ++i) {
        if (stringOf(components[i], "type") != "HudCaption") continue;
        const nlohmann::json& atLeast = memberOf(memberOf(components[i], "fields"), "atLeast");
        // For Armoured, atLeast must be the integer 15; a missing one reads as null and is refused
        // too.
        if (!atLeast.is_number_integer() || atLeast.get<long long>() != t.price)
            throw ContentError(
                file, pointerJoin(pointerJoin(pointerJoin(pointerJoin(ptr, "components"), i), "fields"), "atLeast"),
                "expected " + std::to_string(t.price) + inTable(t) + ", found " + describeJson(atLeast));
    }
    checkHintText(hint, t, file, ptr);
}

void walk(const nlohmann::json& j, const std::string& file, const std::string& ptr) {
    if (j.is_object()) {
        if (j.contains("components"))
            for (const TroopFacts& t : kTroops)
                if (stringOf(j, "name") == t.costHint) checkHint(j, t, file, ptr);
        // Compared as JSON, a type or component that is not a string is simply unequal rather than
        // an error.
        const bool isPrice = (j.contains("type") && j["type"] == "TroopPrice") ||
                             (j.contains("component") && j["component"] == "TroopPrice");
        if (isPrice && j.contains("fields")) checkOne(j["fields"], file, pointerJoin(ptr, "fields"));
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), file, pointerJoin(ptr, it.key()));
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], file, pointerJoin(ptr, i));
    }
}

bool mentionsTroopPrice(const std::string& text) {
    // The closing quote makes this match a string that ends in CostHint, as the costHint names in
    // kTroops do.
    return text.find("TroopPrice") != std::string::npos || text.find("CostHint\"") != std::string::npos;
}

} // namespace

void checkTroopPrices(const ContentFiles& files) {
    for (const auto& folder : {"scenes", "templates"})
        for (const std::filesystem::path& file : files.filesIn(folder)) {
            const std::string shown = contentDisplayName(file, files.root());
            const std::string* text = files.bytes(file);
            // A file whose bytes come back null is parsed rather than skipped.
            if (text && !mentionsTroopPrice(*text)) continue; // most files do not: spare start-up their parse
            walk(parseContentFile(files, file, shown), shown, "");
        }
}

} // namespace palisade
