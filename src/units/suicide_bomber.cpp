#include "units/suicide_bomber.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/object_template.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"

namespace palisade {

void SuicideBomber::describe(ClassBuilder<SuicideBomber>& c) {
    c.field("rocket_Explosion", &SuicideBomber::rocket_Explosion, kMayBeEmpty)
        .field("ExplosionDamage", &SuicideBomber::ExplosionDamage);
    c.op("ExplosionFX", &SuicideBomber::ExplosionFX);
}

// A second touch while the blast is on leaves a second explosion effect but no second blast:
// the first sequence takes the bomber away and ends the other. The first touch alone says
// whether the bomber reached what it went for.
void SuicideBomber::onTriggerEnter(Collider& other) {
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        if (!other.gameObject().compareTag(*m_triggers[i])) continue;
        const bool first = !world().sequences().isRunning(m_detonation);
        const SequenceId detonation = startSequence(WaitForDeactivate());
        if (first) {
            m_detonation = detonation;
            m_broughtDown = i >= kTargets;
        }
        return;
    }
}

Sequence SuicideBomber::WaitForDeactivate() {
    if (GameObject* blast = ExplosionDamage.get()) blast->setActive(true);
    ExplosionFX();
    co_await wait(kBlastTime);
    if (GameObject* blast = ExplosionDamage.get()) blast->setActive(false);
    leaveTheField(m_broughtDown);
}

void SuicideBomber::leaveTheField(bool) { gameObject().setActive(false); }

void SuicideBomber::ExplosionFX() {
    if (rocket_Explosion) world().instantiate(*rocket_Explosion, gameObject().position()).destroyWhenSwitchedOff();
}

} // namespace palisade
