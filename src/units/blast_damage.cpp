/*
 * Sorts what enters the trigger by its tag and passes the root to the subclass's hook for units or
 * fences; other tags are ignored.
 */
#include "units/blast_damage.h"

#include "platform/objects/class_builder.h"
#include "platform/physics/collider.h"

namespace palisade {

void BlastDamage::describe(ClassBuilder<BlastDamage>& c) { c.field("damage", &BlastDamage::damage); }

void BlastDamage::onTriggerEnter(Collider& other) {
    GameObject& touched = other.gameObject();
    if (touched.compareTag(m_unitTag)) hitUnit(*touched.root());
    if (touched.compareTag(m_fenceTag)) hitFence(*touched.root());
}

} // namespace palisade
