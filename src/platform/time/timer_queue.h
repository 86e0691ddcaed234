#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palisade {

class Component;
class GameTime;
struct OperationInfo;

// Delayed and repeating calls of a component's named operation, on game time. Unlike
// sequences they keep ticking while the component's object is inactive: the operation
// itself checks whether it should act. They end with the component or when cancelled.
//
// Calls wait in order of when they are due, so a frame touches only the due ones; a
// component's timers are chained to it, so cancelling them costs what they are.
class TimerQueue {
public:
    explicit TimerQueue(const GameTime& time) : m_time(time) {}
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // `period` <= 0 makes a one-off call. Throws std::invalid_argument when the component
    // has no operation of that name, since that is a fault in the calling code.
    void add(Component& owner, std::string_view operation, float delay, float period);
    void cancel(const Component& owner, std::string_view operation);
    void cancelAll(const Component& owner);
    bool has(const Component& owner, std::string_view operation) const;
    // Calls every operation that is due at the current game time, earliest first (timers due
    // at the same moment in the order they were added).
    void fireDue();
    std::size_t size() const { return m_live; }
    // Queue entries and timers looked at so far: the queue's work, for tests and benchmarks.
    std::uint64_t stepsTaken() const { return m_steps; }

private:
    static constexpr std::uint32_t kNone = 0;

    struct Timer {
        Component* owner = nullptr; // null while the slot is free
        const OperationInfo* op = nullptr;
        double due = 0.0;
        float period = 0.0f;
        std::uint64_t id = 0; // order of adding
        std::uint32_t prevOwned = kNone; // the owner's chain of timers
        std::uint32_t nextOwned = kNone;
    };
    struct Due {
        double due;
        std::uint64_t id;
        std::uint32_t slot;
    };

    static bool later(const Due& a, const Due& b);
    void push(std::uint32_t slot);
    void remove(std::uint32_t slot);
    bool isLive(const Due& d) const { return m_timers[d.slot].owner && m_timers[d.slot].id == d.id; }
    void dropStaleEntries();

    const GameTime& m_time;
    std::vector<Timer> m_timers{1}; // slot 0 unused
    std::vector<std::uint32_t> m_free;
    std::vector<Due> m_queue; // a min-heap on (due, id)
    std::vector<Due> m_batch;
    std::size_t m_live = 0;
    std::uint64_t m_nextId = 1;
    mutable std::uint64_t m_steps = 0;
};

} // namespace palisade
