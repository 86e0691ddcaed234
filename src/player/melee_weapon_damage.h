#pragma once

#include "units/damage_point.h"

namespace palisade {

template <class T> class ClassBuilder;

// The bayonet's point: while active, damages the soldier whose hit volume it overlaps, every
// frame: the first volume it reaches on its layers, whichever army's it is.
class MeleeWeaponDamage final : public DamagePoint {
public:
    MeleeWeaponDamage() : DamagePoint(3.0f) {}

    void update() override;
    static void describe(ClassBuilder<MeleeWeaponDamage>& c);
};

} // namespace palisade
