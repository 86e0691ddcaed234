#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/sequence.h"

namespace palisade {

class ObjectTemplate;
class ZombieAnimation;
template <class T> class ClassBuilder;

// A red-coat foot soldier: marches on a part of the enemy fence, stops and attacks what
// it touches, and dies 2 s after its killing blow, reporting the casualty once. The
// player's shots pass through it.
class TeamController final : public Component {
public:
    static constexpr float kDeathDelay = 2.0f;
    static constexpr float kAimBelowGoal = 0.08f;
    static constexpr float kEngageDistance = 1.5f;
    static constexpr float kRestartSpeed = 1.0f;

    Ref<ZombieAnimation> zombie_Animation;
    ObjectRef targetTransform;
    bool zombie_Alive = true;
    ObjectRef damage_Collider;
    int zombieHealth = 10;
    std::vector<ObjectRef> fxDead;
    float move_Speed = 1.0f;
    const ObjectTemplate* coinCollectable = nullptr;

    void DealDamage(int damage);
    // One marching step toward the goal's position.
    void Move(const ObjectRef& target);
    void ActivateDeadEffect(int index);
    void PlayStabNoises();
    void PlayDeadNoise();
    void ActivateDamagePoint();
    void DeactivateDamagePoint();
    void CheckIfStoodStill();

    bool isAttacking() const { return canAttack; }

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(ClassBuilder<TeamController>& c);

private:
    Sequence DeactivateZombie();
    void startDeath();
    void engage(const ObjectRef& goal);
    ObjectRef randomEnemyFence();
    ZombieAnimation* animation();

    bool canAttack = false;
};

} // namespace palisade
