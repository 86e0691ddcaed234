/*
 * Turns trigger entries into blast damage: onEnable() empties the hit list and starts the sequence
 * that later switches the object off, so a burst enabled again can hurt the same men anew.
 */
#include "pools/shell_burst.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/physics/collider.h"
#include "units/zombie_controller.h"

namespace palisade {

void ShellBurst::describe(ClassBuilder<ShellBurst>& c) {
    c.field("damage", &ShellBurst::damage, 0, 1000000).field("duration", &ShellBurst::duration, 0.0f, 10.0f);
}

void ShellBurst::onEnable() {
    m_hit.clear();
    startSequence(burst());
}

Sequence ShellBurst::burst() {
    co_await wait(duration);
    gameObject().setActive(false);
}

void ShellBurst::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(TagManager::ZOMBIE_HEALTH_TAG)) return;
    GameObject* soldier = other.gameObject().root();
    ZombieController* unit = soldier->getComponent<ZombieController>();
    if (!unit) return;
    // Two volumes of one man share a root, so his second entry stops here and 10 damage stays 10.
    for (const ObjectRef& hit : m_hit)
        if (hit.get() == soldier) return;
    m_hit.emplace_back(soldier);
    unit->DealDamage(damage);
}

} // namespace palisade
