#pragma once

#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"

namespace palisade {

template <class T> class ClassBuilder;

// A unit's damage point, switched on and off by its attack clip. While on, it deals its
// damage every frame to what it reaches of the other side, as the level's goals allow.
class ZombieDamage final : public Component {
public:
    LayerMask collisionLayer;
    float radius = 1.0f;
    int damage = 3;

    void update() override;
    static void describe(ClassBuilder<ZombieDamage>& c);

private:
    void AttackPlayer(GameObject& hit);
    void AttackFence(GameObject& hit);
    void AttackEnemyPlayer(GameObject& hit);
    void AttackEnemyFence(GameObject& hit);
};

} // namespace palisade
