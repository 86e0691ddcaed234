#pragma once

#include "units/ranged_unit.h"
#include "units/team_controller.h"

namespace palisade {

// The red Gatling crew: a burst of 20 shots at the enemy's side every 15 to 20 s.
class RedGatlingController final : public RangedUnit {
public:
    RedGatlingController() : RangedUnit(kGatlingTuning, &footSoldierOn<TeamController>) {}
    static void describe(ClassBuilder<RedGatlingController>& c);
};

} // namespace palisade
