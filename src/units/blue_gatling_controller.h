#pragma once

#include "units/ranged_unit.h"
#include "units/zombie_controller.h"

namespace palisade {

// The blue Gatling crew: a burst of 20 shots at the player's side every 15 to 20 s.
class BlueGatlingController final : public RangedUnit {
public:
    BlueGatlingController() : RangedUnit(firingLeft(kGatlingTuning), &footSoldierOn<ZombieController>) {}
    static void describe(ClassBuilder<BlueGatlingController>& c);
};

} // namespace palisade
