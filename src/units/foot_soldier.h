#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"
#include "units/zombie_animation.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// What the foot soldiers of both armies share: the march on a goal and the attack once it is
// reached, wounds, the death 2 s after the killing blow, and the operations their animation
// clips call. Each army's controller adds what its soldiers touch and how a death is counted.
class FootSoldier : public Component {
public:
    static constexpr float kDeathDelay = 2.0f;
    static constexpr float kAimBelowGoal = 0.08f;
    static constexpr float kEngageDistance = 1.5f;
    static constexpr float kRestartSpeed = 1.0f;

    // What every frame reads comes first, next to the component's own flags.
    int zombieHealth = 10;
    float move_Speed = 1.0f;
    bool zombie_Alive = false;

protected:
    bool canAttack = false;

public:
    // On the soldier's own object, so it lasts exactly as long as the soldier: held plainly.
    ZombieAnimation* zombie_Animation = nullptr;
    ObjectRef targetTransform;
    ObjectRef damage_Collider;
    std::vector<ObjectRef> fxDead;
    const ObjectTemplate* coinCollectable = nullptr;

    void DealDamage(int damage);
    // One step toward the goal's position.
    void Move(const ObjectRef& target);
    void ActivateDeadEffect(int index);
    void PlayStabNoises();
    void PlayDeadNoise();
    void ActivateDamagePoint();
    void DeactivateDamagePoint();
    void CheckIfStoodStill();

    bool isAttacking() const { return canAttack; }
    // The end of a death, at once: the level told, maybe a coin left where the soldier fell,
    // the soldier switched off for good and the death counted in the player's progress.
    void leaveTheField();

    void start() override;
    static void describe(ClassBuilder<FootSoldier>& c);

protected:
    // Where the march goes at start-up.
    virtual ObjectRef firstGoal() = 0;
    // Tells the level of the death, before any coin is left.
    virtual void reportDeath() = 0;
    // Counts the death in the player's progress, once the soldier is gone.
    virtual void countDeath() = 0;

    // The frame's walk toward the goal, or the attack on it.
    void marchOrAttack();
    void engage(const ObjectRef& goal);
    // Close enough to the goal, the soldier stops and attacks; further off it stands until
    // its stood-still check sets it going.
    void settleBy(const GameObject& goal);
    // Keeps `other` among the things the soldier fights, for as long as they touch.
    void holdContact(GameObject& other);
    // Lets go of `other`; false when it was not one the soldier fought, whose end then
    // changes nothing.
    bool releaseContact(const GameObject& other);
    // Whether the soldier still touches something it fights that carries one of `tags`.
    bool stillTouches(std::initializer_list<std::string_view> tags);
    // The blow that took the last of the health.
    void fall();
    void startDeath();
    ZombieAnimation* animation();

private:
    Sequence DeactivateZombie();

    // What the soldier touches and fights. An entry switched off or gone no longer counts,
    // whether or not its contact end was heard.
    std::vector<ObjectRef> m_contacts;
    SequenceId m_death; // the death under way
    // The "Attack" trigger, kept set every frame of a fight straight at the animator.
    ZombieAnimation::TriggerPlace m_attack;
    std::uint32_t m_attackSeen = 0; // for Animator::keepTriggerSet
};

// How a unit of one army finds its foot controller on its own object: footSoldierOn<TeamController>
// on the red side, footSoldierOn<ZombieController> on the blue. A unit that only adds to the
// march (a cannoneer's shots, an armoured man's halts) drives the soldier it finds this way.
using FindFootSoldier = FootSoldier* (*)(GameObject& unit);
template <class Soldier> FootSoldier* footSoldierOn(GameObject& unit) { return unit.getComponent<Soldier>(); }

} // namespace palisade
