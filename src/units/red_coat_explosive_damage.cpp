/*
 * Gives BlastDamage the two tags this blast works with and turns a hit into a DealDamage call, on
 * the ZombieController of a unit or the EnemyFenceHealth of a fence.
 */
#include "units/red_coat_explosive_damage.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "units/enemy_fence_health.h"
#include "units/zombie_controller.h"

namespace palisade {

RedCoatExplosiveDamage::RedCoatExplosiveDamage()
    : BlastDamage(TagManager::ZOMBIE_HEALTH_TAG, TagManager::ENEMY_FENCE) {}

void RedCoatExplosiveDamage::describe(ClassBuilder<RedCoatExplosiveDamage>& c) { c.inherit<BlastDamage>(); }

void RedCoatExplosiveDamage::hitUnit(GameObject& root) {
    // A root without a ZombieController is passed over.
    if (ZombieController* unit = root.getComponent<ZombieController>()) unit->DealDamage(damage);
}

void RedCoatExplosiveDamage::hitFence(GameObject& root) {
    if (EnemyFenceHealth* fence = root.getComponent<EnemyFenceHealth>()) fence->DealDamage(damage);
}

} // namespace palisade
