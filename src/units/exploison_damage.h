#pragma once

#include "units/blast_damage.h"

namespace palisade {

// A blue bomber's blast: hurts the red coats and the player's fence it reaches.
class exploisonDamage final : public BlastDamage {
public:
    exploisonDamage();
    static void describe(ClassBuilder<exploisonDamage>& c);

protected:
    void hitUnit(GameObject& root) override;
    void hitFence(GameObject& root) override;
};

} // namespace palisade
