#pragma once

#include "player/weapon_controller.h"

namespace palisade {

template <class T> class ClassBuilder;

// A weapon whose attack is only the counting and the animation; the blade does the damage.
class MeleeWeaponController final : public WeaponController {
public:
    void ProcessAttack() override {}
    static void describe(ClassBuilder<MeleeWeaponController>& c);
};

} // namespace palisade
