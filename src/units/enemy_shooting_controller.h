#pragma once

#include "units/ranged_unit.h"
#include "units/zombie_controller.h"

namespace palisade {

// The blue cannoneer: one long shot at the player's side every 15 to 30 s.
class EnemyShootingController final : public RangedUnit {
public:
    EnemyShootingController() : RangedUnit(firingLeft(kCannoneerTuning), &footSoldierOn<ZombieController>) {}
    static void describe(ClassBuilder<EnemyShootingController>& c);
};

} // namespace palisade
