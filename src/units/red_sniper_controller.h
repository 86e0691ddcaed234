#pragma once

#include "units/ranged_unit.h"
#include "units/team_controller.h"

namespace palisade {

// The red cannoneer: one long shot at the enemy's side every 15 to 30 s.
class RedSniperController final : public RangedUnit {
public:
    RedSniperController() : RangedUnit(kCannoneerTuning) {}
    static void describe(ClassBuilder<RedSniperController>& c);

protected:
    void takeFootController() override;
    FootSoldier* footController() const override { return team.get(); }

private:
    Ref<TeamController> team;
};

} // namespace palisade
