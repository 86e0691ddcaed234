#pragma once

#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"

namespace palisade {

template <class T> class ClassBuilder;

// The bayonet's point: while active, damages the hit volume it overlaps, every frame.
class MeleeWeaponDamage final : public Component {
public:
    LayerMask collisionLayer;
    float radius = 3.0f;
    int damage = 3;

    void update() override;
    static void describe(ClassBuilder<MeleeWeaponDamage>& c);
};

} // namespace palisade
