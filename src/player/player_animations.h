#pragma once

#include "platform/objects/component.h"

namespace palisade {

class Animator;
template <class T> class ClassBuilder;

// Sets the parameters and triggers of the player's animation state machine.
class PlayerAnimations final : public Component {
public:
    static constexpr const char* kIdleTrigger = "Idle";

    void PlayerRunAnimation(bool run);
    void AttackAnimation();
    void PlayerStab();
    // The holding style goes in first, so a transition on "Switch" already sees it.
    void SwitchWeaponAnimation(int typeWeapon);
    void Hurt();
    void Dead();
    void Reload();
    void SwapToArmoury();
    void SwapToLevel();
    void Idle();

    void awake() override;
    static void describe(ClassBuilder<PlayerAnimations>& c);

private:
    void trigger(const char* name);
    Animator* anim = nullptr;
};

} // namespace palisade
