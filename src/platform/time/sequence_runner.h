#pragma once

#include <cstdint>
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
//
// Waits are kept in order of the moment they end, so a frame touches only the sequences that
// are due: a thousand sequences waiting on a stopped clock cost nothing per frame. A
// component's sequences are chained to it, so ending them costs what it ends.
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
    // Resumes, once each, the sequences whose wait is over at the current game time, in the
    // order they were given their slots.
    void resumeDue();

    std::size_t runningCount() const { return m_live; }
    // Waits taken out of the queue and records visited so far: the runner's work, for tests
    // and benchmarks. It stays flat while nothing is due.
    std::uint64_t stepsTaken() const { return m_steps; }

    // Used by the wait awaiters: the sequence in `slot` sleeps until game time `at`, and not
    // before frame `frame`.
    void schedule(std::uint32_t slot, double at, std::uint64_t frame);
    double now() const;
    std::uint64_t frame() const;

private:
    static constexpr std::uint32_t kNone = 0;

    struct Record {
        Sequence::Handle handle = nullptr;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t prevOwned = kNone; // the owner's chain of sequences
        std::uint32_t nextOwned = kNone;
        bool running = false; // inside resume() right now
        bool stopped = false; // asked to end while running
    };
    struct Wake {
        double at;
        std::uint64_t frame;
        std::uint32_t slot;
        std::uint32_t generation;
    };

    static bool later(const Wake& a, const Wake& b);
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot);
    void end(std::uint32_t slot);
    std::uint32_t allocateSlot();
    bool isLive(const Wake& w) const;
    void dropStaleWaits();

    const GameTime& m_time;
    std::vector<Record> m_records{1}; // slot 0 unused, so a null id never matches
    std::vector<std::uint32_t> m_free;
    std::vector<Wake> m_waits; // a min-heap on `at`
    std::vector<Wake> m_due;
    std::vector<Wake> m_early; // due by time, but waiting for a later frame
    std::size_t m_live = 0;
    std::uint64_t m_steps = 0;
};

} // namespace palisade
