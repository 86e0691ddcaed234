#pragma once

#include <string_view>

#include "units/damage_point.h"

namespace palisade {

template <class T> class ClassBuilder;

// A unit's damage point, switched on and off by its attack clip. While on, it deals its
// damage every frame to what it reaches of the other side, as the level's goals allow: under
// the fence goals the fence and the soldier in reach, under the soldier goals the soldier.
// Each blow looks for its own kind of target, so a soldier standing in front of a fence does
// not hide the fence from it; all of them are looked for in one walk of the circle.
class ZombieDamage final : public DamagePoint {
public:
    ZombieDamage() : DamagePoint(1.0f) {}

    void update() override;
    static void describe(ClassBuilder<ZombieDamage>& c);

private:
    // What a blow is aimed at: a soldier or a fence, of the player's side or the other.
    enum class Blow { Player, Fence, EnemyPlayer, EnemyFence };
    static std::string_view tagOf(Blow blow);
    void deal(Blow blow, GameObject& hit);
};

} // namespace palisade
