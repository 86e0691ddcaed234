#pragma once

#include <array>
#include <optional>

#include "app/bot_sight.h"
#include "core/troop_table.h"

namespace palisade {

// "RedCoat", "Armoured", "Cannoneer", "Bomber" or "Gatling", as the run's report names them.
const char* troopKindName(TroopKind kind);

// How a player spends AP on troops. An old hand answers what the enemy fields, with a dear
// kind only when it has AP to spare, and sends red coats, the most men for the
// AP, the rest of the time; a newcomer tries each button it can pay for in turn, keeping
// nothing back. Either sends one dear troop at a time (see `dearAllowed`).
enum class TroopRule { Answer, EachInTurn };

// What the player sees when it decides: the AP it may spend, which kinds it may buy now
// (bought in the armoury and not cooling down) and the enemy in view.
struct TroopSituation {
    int ap = 0;
    // AP kept in hand after a dear kind: red coats are bought to the last AP, the dear kinds
    // only from what is to spare.
    int keep = 0;
    // Whether a dear kind may go out now: a player sends one and watches what it does before
    // sending the next.
    bool dearAllowed = true;
    std::array<bool, kTroopKinds> ready{};
    std::array<int, kFoeKinds> foes{};
};

// The kind to send now, or nothing when the AP does not run to any. `lastDear` is the dear
// kind sent last: the old hand's other answer is due, and the newcomer's next button.
std::optional<TroopKind> chooseTroop(TroopRule rule, const TroopSituation& s, std::optional<TroopKind> lastDear);

} // namespace palisade
