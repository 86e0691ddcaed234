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
class TimerQueue {
public:
    explicit TimerQueue(const GameTime& time) : m_time(time) {}

    // `period` <= 0 makes a one-off call. Throws std::invalid_argument when the component
    // has no operation of that name, since that is a fault in the calling code.
    void add(Component& owner, std::string_view operation, float delay, float period);
    void cancel(const Component& owner, std::string_view operation);
    void cancelAll(const Component& owner);
    bool has(const Component& owner, std::string_view operation) const;
    // Calls every operation that is due at the current game time, earliest first.
    void fireDue();
    std::size_t size() const { return m_timers.size(); }

private:
    struct Timer {
        Component* owner;
        const OperationInfo* op;
        double due;
        float period;
        std::uint64_t id;
    };
    const GameTime& m_time;
    std::vector<Timer> m_timers;
    std::vector<std::uint64_t> m_due;
    std::uint64_t m_nextId = 1;
};

} // namespace palisade
