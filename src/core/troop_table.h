#pragma once

#include <array>
#include <cstddef>

namespace palisade {

class ContentFiles;

// The five kinds of troop both armies field, in the order of the battle screen's buttons.
enum class TroopKind { RedCoat, Armoured, Cannoneer, Bomber, Gatling };
constexpr int kTroopKinds = 5;

// What a kind of troop is and costs. The price is the same for both armies: the player's
// troop seller, the enemy's spawn director, the built-in player and the HUD all read it here.
struct TroopFacts {
    TroopKind kind;
    const char* name; // as content (TroopPrice's "troop") and the run's report write it
    int price; // AP
    // The battle HUD's caption that announces the price the first time the AP reaches it: its
    // HudCaption's `atLeast` and its text (": N AP") must say the same price.
    const char* costHint;
};

inline constexpr std::array<TroopFacts, kTroopKinds> kTroops{{
    {.kind = TroopKind::RedCoat, .name = "RedCoat", .price = 2, .costHint = "RedCoatCostHint"},
    {.kind = TroopKind::Armoured, .name = "Armoured", .price = 15, .costHint = "ArmouredCostHint"},
    {.kind = TroopKind::Cannoneer, .name = "Cannoneer", .price = 12, .costHint = "CannoneerCostHint"},
    {.kind = TroopKind::Bomber, .name = "Bomber", .price = 12, .costHint = "BomberCostHint"},
    {.kind = TroopKind::Gatling, .name = "Gatling", .price = 25, .costHint = "GatlingCostHint"},
}};

constexpr const TroopFacts& troopFacts(TroopKind kind) { return kTroops[static_cast<std::size_t>(kind)]; }
constexpr int troopPrice(TroopKind kind) { return troopFacts(kind).price; }

static_assert(
    [] {
        for (std::size_t i = 0; i < kTroops.size(); ++i)
            if (static_cast<std::size_t>(kTroops[i].kind) != i) return false;
        return true;
    }(),
    "kTroops lists the kinds in the order of TroopKind");

// Refuses content whose HUD shows a troop at another price than the table's: every TroopPrice
// in the scenes and templates of `files` must name its troop, and its "cost" must be that troop's
// price; a troop's cost hint must come up at its price and say it. Throws ContentError naming
// the file and the JSON pointer.
void checkTroopPrices(const ContentFiles& files);

} // namespace palisade
