#include "units/delayed_rise.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void DelayedRise::describe(ClassBuilder<DelayedRise>& c) {
    c.field("delay", &DelayedRise::delay, 0.0f, 100000.0f).field("spawner", &DelayedRise::spawner);
    // Named only so the delayed call can reach it; content has no reason to bind it.
    c.op("rise", &DelayedRise::rise);
}

void DelayedRise::start() { invoke("rise", delay); }

void DelayedRise::rise() {
    if (GameObject* s = spawner.get()) s->setActive(true);
}

} // namespace palisade
