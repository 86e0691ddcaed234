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

void TimerQueue::add(Component& owner, std::string_view operation, float delay, float period) {
    const ComponentType* type = owner.type();
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op)
        throw std::invalid_argument("timer asks for operation \"" + std::string(operation) + "\", which " +
                                    (type ? type->name() : std::string("this component")) +
                                    " does not describe; add it with ClassBuilder::op");
    m_timers.push_back(Timer{&owner, op, m_time.now() + delay, period, m_nextId++});
}

void TimerQueue::cancel(const Component& owner, std::string_view operation) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Timer& t) { return t.owner == &owner && t.op->name == operation; }),
                   m_timers.end());
}

void TimerQueue::cancelAll(const Component& owner) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.owner == &owner; }),
                   m_timers.end());
}

bool TimerQueue::has(const Component& owner, std::string_view operation) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.owner == &owner && t.op->name == operation; });
}

void TimerQueue::fireDue() {
    const double now = m_time.now() + kTimeSlack;
    m_due.clear();
    std::vector<std::pair<double, std::uint64_t>> order;
    for (const Timer& t : m_timers)
        if (t.due <= now) order.emplace_back(t.due, t.id);
    if (order.empty()) return;
    std::sort(order.begin(), order.end());
    for (auto& [due, id] : order) m_due.push_back(id);

    // A call may add or cancel timers, so each one is looked up again before it fires.
    for (std::uint64_t id : m_due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
        if (it == m_timers.end()) continue;
        Component* owner = it->owner;
        const OperationInfo* op = it->op;
        if (it->period > 0.0f) it->due += it->period;
        else m_timers.erase(it);
        op->call(*owner, OpArg{});
    }
}

} // namespace palisade
