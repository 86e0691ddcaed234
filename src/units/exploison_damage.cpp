/*
 * Gives BlastDamage the tags of the player's units and fence, and turns each root it reports into
 * a blow on that root's TeamController or FenceHealth. A root without the matching component takes
 * no damage.
 */
#include "units/exploison_damage.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"
#include "units/fence_health.h"
#include "units/team_controller.h"

namespace palisade {

exploisonDamage::exploisonDamage() : BlastDamage(TagManager::PLAYER_HEALTH_TAG, TagManager::FENCE_TAG) {}

void exploisonDamage::describe(ClassBuilder<exploisonDamage>& c) { c.inherit<BlastDamage>(); }

void exploisonDamage::hitUnit(GameObject& root) {
    if (TeamController* unit = root.getComponent<TeamController>()) unit->DealDamage(damage);
}

// Counted for the run's summary: how many kegs got through to our fence.
void exploisonDamage::hitFence(GameObject& root) {
    FenceHealth* fence = root.getComponent<FenceHealth>();
    if (!fence) return;
    // A fence that has already fallen ignores the blow, yet the blast is still counted below.
    fence->DealDamage(damage);
    world().report().add("blastsAtFence", 1);
}

} // namespace palisade
