/*
 * Turns named operations into parameter changes on the Animator of the same object. Most of them
 * raise a single trigger through one shared helper, while running sets a lasting flag and
 * switching weapons sets a number along with its trigger. What is then played is up to the state
 * machine.
 */
#include "player/player_animations.h"

#include "core/tag_manager.h"
#include "platform/animation/animator.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void PlayerAnimations::describe(ClassBuilder<PlayerAnimations>& c) {
    using P = PlayerAnimations;
    c.op("PlayerRunAnimation", &P::PlayerRunAnimation)
        .op("AttackAnimation", &P::AttackAnimation)
        .op("PlayerStab", &P::PlayerStab)
        .op("SwitchWeaponAnimation", &P::SwitchWeaponAnimation)
        .op("Hurt", &P::Hurt)
        .op("Dead", &P::Dead)
        .op("Reload", &P::Reload)
        .op("SwapToArmoury", &P::SwapToArmoury)
        .op("SwapToLevel", &P::SwapToLevel)
        .op("Idle", &P::Idle);
}

// Without an Animator on this object the pointer stays null, and every operation here quietly does
// nothing.
void PlayerAnimations::awake() { anim = gameObject().getComponent<Animator>(); }

void PlayerAnimations::trigger(const char* name) {
    if (anim) anim->setTrigger(name);
}

// A bool holds until it is set again, so the caller must also pass false when the run ends.
void PlayerAnimations::PlayerRunAnimation(bool run) {
    if (anim) anim->setBool(TagManager::RUN_PARAMETER, run);
}

void PlayerAnimations::AttackAnimation() { trigger(TagManager::ATTACK_PARAMETER.c_str()); }
void PlayerAnimations::PlayerStab() { trigger(TagManager::STAB.c_str()); }

// Has its own null check because it sets two parameters and does not go through trigger().
void PlayerAnimations::SwitchWeaponAnimation(int typeWeapon) {
    if (!anim) return;
    anim->setInteger(TagManager::TYPE_WEAPON_PARAMETER, typeWeapon);
    anim->setTrigger(TagManager::SWITCH_PARAMETER);
}

void PlayerAnimations::Hurt() { trigger(TagManager::GET_HURT_PARAMETER.c_str()); }
void PlayerAnimations::Dead() { trigger(TagManager::DEAD_PARAMETER.c_str()); }
void PlayerAnimations::Reload() { trigger(TagManager::RELOAD.c_str()); }
void PlayerAnimations::SwapToArmoury() { trigger(TagManager::TOARMOURY.c_str()); }
void PlayerAnimations::SwapToLevel() { trigger(TagManager::TOLEVELMENU.c_str()); }
void PlayerAnimations::Idle() { trigger(kIdleTrigger); }

} // namespace palisade
