#pragma once

#include <string_view>

#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"

namespace palisade {

template <class T> class ClassBuilder;

// A unit's damage point, switched on and off by its attack clip. While on, it deals its
// damage every frame to what it reaches of the other side, as the level's goals allow: under
// the fence goals the fence and the soldier in reach, under the soldier goals the soldier.
class ZombieDamage final : public Component {
public:
    LayerMask collisionLayer;
    float radius = 1.0f;
    int damage = 3;

    void update() override;
    static void describe(ClassBuilder<ZombieDamage>& c);

private:
    // What of `tag` the circle reaches on the mask's layers, or null.
    GameObject* reached(std::string_view tag);
    void AttackPlayer();
    void AttackFence();
    void AttackEnemyPlayer();
    void AttackEnemyFence();
};

} // namespace palisade
