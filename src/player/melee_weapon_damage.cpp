/*
 * Passes the blade's damage to whichever soldier owns the volume reached this frame; the volume's
 * tag decides which controller type takes it, and other tags take none.
 */
#include "player/melee_weapon_damage.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade {

void MeleeWeaponDamage::describe(ClassBuilder<MeleeWeaponDamage>& c) { c.inherit<DamagePoint>(); }

void MeleeWeaponDamage::update() {
    GameObject* volume = reached();
    if (!volume) return;
    // The tag sits on the hit volume, but the controller is looked up on its root object.
    GameObject* owner = volume->root();
    if (volume->compareTag(TagManager::ZOMBIE_HEALTH_TAG)) {
        if (auto* enemy = owner->getComponent<ZombieController>()) enemy->DealDamage(damage);
    } else if (volume->compareTag(TagManager::PLAYER_HEALTH_TAG)) {
        if (auto* ally = owner->getComponent<TeamController>()) ally->DealDamage(damage);
    }
}

} // namespace palisade
