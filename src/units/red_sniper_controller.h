#pragma once

#include "units/ranged_unit.h"
#include "units/team_controller.h"

namespace palisade {

// The red cannoneer: one long shot at the enemy's side every 15 to 30 s.
class RedSniperController final : public RangedUnit {
public:
    RedSniperController() : RangedUnit(kCannoneerTuning, &footSoldierOn<TeamController>) {}
    static void describe(ClassBuilder<RedSniperController>& c);
};

} // namespace palisade
