#include "core/troop_table.h"

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"

namespace palisade {

namespace {

// The fields of one TroopPrice, as a component entry ("type") or an override ("component").
void checkOne(const nlohmann::json& fields, const std::string& file, const std::string& ptr) {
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
    if (!cost.is_number_integer() || cost.get<long long>() != facts->price)
        throw ContentError(file, pointerJoin(ptr, "cost"),
                           std::string("expected ") + std::to_string(facts->price) + ", the price of " + facts->name +
                               " in the troop table (src/core/troop_table.h), found " + describeJson(cost));
}

void walk(const nlohmann::json& j, const std::string& file, const std::string& ptr) {
    if (j.is_object()) {
        const bool isPrice = (j.contains("type") && j["type"] == "TroopPrice") ||
                             (j.contains("component") && j["component"] == "TroopPrice");
        if (isPrice && j.contains("fields")) checkOne(j["fields"], file, pointerJoin(ptr, "fields"));
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), file, pointerJoin(ptr, it.key()));
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], file, pointerJoin(ptr, i));
    }
}

bool mentionsTroopPrice(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("TroopPrice") != std::string::npos;
}

} // namespace

void checkTroopPrices(const std::filesystem::path& contentRoot) {
    for (const auto& folder : {"scenes", "templates"})
        for (const std::filesystem::path& file : jsonFilesOf(contentRoot / folder)) {
            if (!mentionsTroopPrice(file)) continue; // most files do not: spare start-up their parse
            const std::string shown = contentDisplayName(file, contentRoot);
            walk(readJsonFile(file, shown), shown, "");
        }
}

} // namespace palisade
