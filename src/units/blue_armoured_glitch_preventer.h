#pragma once

#include "units/armoured_unit.h"
#include "units/zombie_animation.h"
#include "units/zombie_controller.h"

namespace palisade {

// The blue armoured man's march: every few seconds a halt, the walk replayed, and on.
class BlueArmouredGlitchPreventer final : public ArmouredUnit {
public:
    BlueArmouredGlitchPreventer() : ArmouredUnit(0.005f, &ZombieAnimation::Move, &footSoldierOn<ZombieController>) {}
    static void describe(ClassBuilder<BlueArmouredGlitchPreventer>& c);
};

} // namespace palisade
