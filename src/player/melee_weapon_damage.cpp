#include "player/melee_weapon_damage.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade {

void MeleeWeaponDamage::describe(ClassBuilder<MeleeWeaponDamage>& c) {
    c.field("collisionLayer", &MeleeWeaponDamage::collisionLayer)
        .field("radius", &MeleeWeaponDamage::radius, 0.0f, 100.0f)
        .field("damage", &MeleeWeaponDamage::damage);
}

void MeleeWeaponDamage::update() {
    Collider* hit = world().physics().overlapCircle(xy(gameObject().position()), radius, collisionLayer);
    if (!hit) return;
    GameObject& volume = hit->gameObject();
    GameObject* owner = volume.root();
    if (volume.compareTag(TagManager::ZOMBIE_HEALTH_TAG)) {
        if (auto* enemy = owner->getComponent<ZombieController>()) enemy->DealDamage(damage);
    } else if (volume.compareTag(TagManager::PLAYER_HEALTH_TAG)) {
        if (auto* ally = owner->getComponent<TeamController>()) ally->DealDamage(damage);
    }
}

} // namespace palisade
