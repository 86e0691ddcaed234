#include "platform/time/timer_queue.h"

#include <algorithm>
#include <stdexcept>

#include "platform/objects/component.h"
#include "platform/objects/component_type.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {
constexpr double kTimeSlack = 1e-6;
}

bool TimerQueue::later(const Due& a, const Due& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }

void TimerQueue::add(Component& owner, std::string_view operation, float delay, float period) {
    const ComponentType* type = owner.type();
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op)
        throw std::invalid_argument("timer asks for operation \"" + std::string(operation) + "\", which " +
                                    (type ? type->name() : std::string("this component")) +
                                    " does not describe; add it with ClassBuilder::op");
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_timers.size());
        m_timers.emplace_back();
    }
    Timer& t = m_timers[slot];
    t = Timer{&owner, op, m_time.now() + delay, period, m_nextId++, kNone, owner.m_firstTimer};
    if (t.nextOwned != kNone) m_timers[t.nextOwned].prevOwned = slot;
    owner.m_firstTimer = slot;
    ++m_live;
    push(slot);
}

void TimerQueue::push(std::uint32_t slot) {
    const Timer& t = m_timers[slot];
    m_queue.push_back(Due{t.due, t.id, slot});
    std::push_heap(m_queue.begin(), m_queue.end(), later);
}

// Its queue entry stays behind and is recognised as stale by the id.
void TimerQueue::remove(std::uint32_t slot) {
    Timer& t = m_timers[slot];
    if (t.prevOwned != kNone) m_timers[t.prevOwned].nextOwned = t.nextOwned;
    else t.owner->m_firstTimer = t.nextOwned;
    if (t.nextOwned != kNone) m_timers[t.nextOwned].prevOwned = t.prevOwned;
    t = Timer{};
    m_free.push_back(slot);
    --m_live;
    dropStaleEntries();
}

// Once cancelled timers outnumber the live ones in the queue, it is rebuilt, so it never
// grows with timers that are gone.
void TimerQueue::dropStaleEntries() {
    if (m_queue.size() < 64 || m_queue.size() < 2 * m_live) return;
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [this](const Due& d) { return !isLive(d); }),
                  m_queue.end());
    std::make_heap(m_queue.begin(), m_queue.end(), later);
}

void TimerQueue::cancel(const Component& owner, std::string_view operation) {
    for (std::uint32_t slot = owner.m_firstTimer; slot != kNone;) {
        const std::uint32_t next = m_timers[slot].nextOwned;
        ++m_steps;
        if (m_timers[slot].op->name == operation) remove(slot);
        slot = next;
    }
}

void TimerQueue::cancelAll(const Component& owner) {
    for (std::uint32_t slot = owner.m_firstTimer; slot != kNone;) {
        const std::uint32_t next = m_timers[slot].nextOwned;
        ++m_steps;
        remove(slot);
        slot = next;
    }
}

bool TimerQueue::has(const Component& owner, std::string_view operation) const {
    for (std::uint32_t slot = owner.m_firstTimer; slot != kNone; slot = m_timers[slot].nextOwned) {
        ++m_steps;
        if (m_timers[slot].op->name == operation) return true;
    }
    return false;
}

void TimerQueue::fireDue() {
    const double now = m_time.now() + kTimeSlack;
    // Everything due now is taken first; a repeating timer comes back for its next time, and
    // timers added by the calls wait at least for the next frame.
    m_batch.clear();
    while (!m_queue.empty() && m_queue.front().due <= now) {
        std::pop_heap(m_queue.begin(), m_queue.end(), later);
        ++m_steps;
        if (isLive(m_queue.back())) m_batch.push_back(m_queue.back());
        m_queue.pop_back();
    }
    // A call may add or cancel timers, so each one is checked again before it fires.
    for (const Due& d : m_batch) {
        if (!isLive(d)) continue;
        Timer& t = m_timers[d.slot];
        Component* owner = t.owner;
        const OperationInfo* op = t.op;
        if (t.period > 0.0f) {
            t.due += t.period;
            push(d.slot);
        } else {
            remove(d.slot);
        }
        op->call(*owner, OpArg{});
    }
}

} // namespace palisade
