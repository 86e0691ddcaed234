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
// the first sequence takes the bomber away and ends the other.
void SuicideBomber::onTriggerEnter(Collider& other) {
    for (const std::string* tag : m_triggers) {
        if (other.gameObject().compareTag(*tag)) {
            startSequence(WaitForDeactivate());
            return;
        }
    }
}

Sequence SuicideBomber::WaitForDeactivate() {
    if (GameObject* blast = ExplosionDamage.get()) blast->setActive(true);
    ExplosionFX();
    co_await wait(kBlastTime);
    if (GameObject* blast = ExplosionDamage.get()) blast->setActive(false);
    gameObject().setActive(false);
}

void SuicideBomber::ExplosionFX() {
    if (rocket_Explosion) world().instantiate(*rocket_Explosion, gameObject().position()).destroyWhenSwitchedOff();
}

} // namespace palisade
