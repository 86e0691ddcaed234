#pragma once

#include "units/armoured_unit.h"
#include "units/team_controller.h"
#include "units/zombie_animation.h"

namespace palisade {

// The red armoured man's march: every few seconds a halt, a flourish of his piece, and on.
class ArmouredGlitcPreventer final : public ArmouredUnit {
public:
    ArmouredGlitcPreventer() : ArmouredUnit(0.004f, &ZombieAnimation::shoot, &footSoldierOn<TeamController>) {}
    static void describe(ClassBuilder<ArmouredGlitcPreventer>& c);
};

} // namespace palisade
