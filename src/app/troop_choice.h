#pragma once

#include <array>
#include <optional>

#include "app/bot_sight.h"

namespace palisade {

// The troop buttons of the battle screen, left to right.
enum class TroopKind { RedCoat, Armoured, Cannoneer, Bomber, Gatling };
constexpr int kTroopKinds = 5;
constexpr std::array<int, kTroopKinds> kTroopCosts = {2, 15, 12, 12, 25};
// "RedCoat", "Armoured", "Cannoneer", "Bomber" or "Gatling", as the run's report names them.
const char* troopKindName(TroopKind kind);

// How a player spends AP on troops. An old hand answers what the enemy fields and sends red
// coats, the most men for the AP, the rest of the time; a newcomer tries each button it can
// pay for in turn.
enum class TroopRule { Answer, EachInTurn };

// What the player sees when it decides: the AP it may spend, which kinds it may buy now
// (bought in the armoury and not cooling down) and the enemy in view.
struct TroopSituation {
    int ap = 0;
    // AP a dearer kind must leave in hand (the next belt of rounds): red coats are bought to
    // the last AP, the dear kinds only from what is to spare.
    int keep = 0;
    std::array<bool, kTroopKinds> ready{};
    std::array<int, kFoeKinds> foes{};
};

// The kind to send now, or nothing when the AP does not run to any.
// `lastBought` is the kind bought last, for the newcomer's turn.
std::optional<TroopKind> chooseTroop(TroopRule rule, const TroopSituation& s, std::optional<TroopKind> lastBought);

} // namespace palisade
