#include "units/shot_flight.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void ShotFlight::describe(ClassBuilder<ShotFlight>& c) {
    c.field("rocket_Explosion", &ShotFlight::rocket_Explosion, kMayBeEmpty);
    c.op("ExplosionFX", &ShotFlight::ExplosionFX);
}

void ShotFlight::onEnable() { sequenceDeactivate = startSequence(lifeTime()); }

// A shot retired early must not be cut short later, once the pool has handed it out again.
void ShotFlight::onDisable() { stopSequence(sequenceDeactivate); }

Sequence ShotFlight::lifeTime() {
    co_await wait_For_Time_Alive;
    expire();
}

void ShotFlight::update() { gameObject().translateLocal(direction * (speed * world().time().deltaTime())); }

void ShotFlight::ExplosionFX() {
    if (!gameObject().compareTag(TagManager::ROCKET_MISSILE_TAG) || !rocket_Explosion) return;
    world().instantiate(*rocket_Explosion, gameObject().position()).destroyWhenSwitchedOff();
}

} // namespace palisade
