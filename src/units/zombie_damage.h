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
    // What a blow is aimed at: a soldier or a fence, of the player's side or the other.
    enum class Blow { Player, Fence, EnemyPlayer, EnemyFence };
    static std::string_view tagOf(Blow blow);
    void deal(Blow blow, GameObject& hit);
};

} // namespace palisade
