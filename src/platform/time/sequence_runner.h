#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/time/sequence.h"

namespace palisade {

class Component;
class GameTime;

// Identifies one running sequence; stays harmless to use after the sequence ended.
struct SequenceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    friend bool operator==(SequenceId, SequenceId) = default;
};

// Owns every running sequence and resumes those whose wait is over. Sequences belong to a
// component: stopping the component's sequences (the object was deactivated, or the
// component destroyed) ends them at once, or at their next wait if one is running right now.
class SequenceRunner {
public:
    explicit SequenceRunner(const GameTime& time) : m_time(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs `sequence` up to its first wait, right now, and keeps it until it ends.
    SequenceId start(Component& owner, Sequence sequence);
    // Ends one sequence; does nothing when it already ended.
    void stop(SequenceId id);
    // Ends every sequence that `owner` started.
    void stopAll(const Component& owner);
    // True while the sequence has not ended.
    bool isRunning(SequenceId id) const;
    // Resumes, once each, the sequences whose wait is over at the current game time.
    void resumeDue();

    std::size_t runningCount() const { return m_live; }

    // Used by the wait awaiters.
    double now() const;
    std::uint64_t frame() const;

private:
    struct Record {
        Sequence::Handle handle = nullptr;
        const Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool running = false; // inside resume() right now
        bool stopped = false; // asked to end while running
    };

    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot);
    std::uint32_t allocateSlot();

    const GameTime& m_time;
    std::vector<Record> m_records{1}; // slot 0 unused, so a null id never matches
    std::vector<std::uint32_t> m_free;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_due; // slot, generation
    std::size_t m_live = 0;
};

} // namespace palisade
