#include "platform/objects/component.h"

#include "platform/objects/component_type.h"
#include "platform/objects/world.h"
#include "platform/time/timer_queue.h"

namespace palisade {

// Test components made in code without a description play the game: they are held too.
bool Component::runsWhileFrozen() const { return m_type && m_type->runsWhileFrozen(); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    world().componentEnabledChanged(*this);
}

SequenceId Component::startSequence(Sequence sequence) {
    // Deactivation is what ends sequences, so an object that is already inactive could never
    // end one it started now: it starts none.
    if (!m_object->activeInHierarchy()) return {};
    return world().sequences().start(*this, std::move(sequence));
}
void Component::stopSequence(SequenceId id) { world().sequences().stop(id); }
void Component::stopAllSequences() { world().sequences().stopAll(*this); }

void Component::invoke(std::string_view operation, float delay) { world().timers().add(*this, operation, delay, 0.0f); }
void Component::invokeRepeating(std::string_view operation, float firstDelay, float period) {
    world().timers().add(*this, operation, firstDelay, period);
}
void Component::cancelInvoke(std::string_view operation) { world().timers().cancel(*this, operation); }
void Component::cancelInvoke() { world().timers().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const { return world().timers().has(*this, operation); }

} // namespace palisade
