/*
 * Aims the shared blast at the player's side: the base picks a hook by tag, and the hook does
 * damage only if the root carries the matching component.
 */
#include "units/exploison_damage.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "units/fence_health.h"
#include "units/team_controller.h"

namespace palisade {

// The base stores references, so both tag strings must outlive the blast.
exploisonDamage::exploisonDamage() : BlastDamage(TagManager::PLAYER_HEALTH_TAG, TagManager::FENCE_TAG) {}

void exploisonDamage::describe(ClassBuilder<exploisonDamage>& c) { c.inherit<BlastDamage>(); }

void exploisonDamage::hitUnit(GameObject& root) {
    if (TeamController* unit = root.getComponent<TeamController>()) unit->DealDamage(damage);
}

void exploisonDamage::hitFence(GameObject& root) {
    if (FenceHealth* fence = root.getComponent<FenceHealth>()) fence->DealDamage(damage);
}

} // namespace palisade
