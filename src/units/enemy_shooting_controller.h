#pragma once

#include "units/ranged_unit.h"
#include "units/zombie_controller.h"

namespace palisade {

// The blue-coat sharpshooter: one long shot at the player's side every 15 to 30 s.
class EnemyShootingController final : public RangedUnit {
public:
    EnemyShootingController() : RangedUnit(ShooterTuning{{-10.0f, 0.0f}, 4.0f, 10.0f, 15.0f, 30.0f, 1}) {}
    static void describe(ClassBuilder<EnemyShootingController>& c);

protected:
    void takeFootController() override;
    FootSoldier* footController() const override { return Enemy.get(); }

private:
    Ref<ZombieController> Enemy;
};

} // namespace palisade
