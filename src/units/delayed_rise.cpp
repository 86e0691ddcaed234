#include "units/delayed_rise.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"

namespace palisade {

void DelayedRise::describe(ClassBuilder<DelayedRise>& c) {
    c.field("delay", &DelayedRise::delay, 0.0f, 100000.0f).field("spawner", &DelayedRise::spawner);
    // Named only so the delayed call can reach it; content has no reason to bind it.
    c.op("rise", &DelayedRise::rise);
}

void DelayedRise::start() { invoke("rise", delay); }

void DelayedRise::rise() {
    GameObject* s = spawner.get();
    if (!s) return;
    s->setActive(true);
    world().report().add("risenLate", 1);
}

} // namespace palisade
