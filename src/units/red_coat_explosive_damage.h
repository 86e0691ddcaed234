#pragma once

#include "units/blast_damage.h"

namespace palisade {

// A red bomber's blast: hurts the blue coats and the enemy fence it reaches.
class RedCoatExplosiveDamage final : public BlastDamage {
public:
    RedCoatExplosiveDamage();
    static void describe(ClassBuilder<RedCoatExplosiveDamage>& c);

protected:
    void hitUnit(GameObject& root) override;
    void hitFence(GameObject& root) override;
};

} // namespace palisade
