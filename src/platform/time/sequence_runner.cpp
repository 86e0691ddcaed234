#include "platform/time/sequence_runner.h"

#include "platform/time/game_time.h"

namespace palisade {

namespace {
// Game time is a sum of float steps; a wait of exactly 2 s must end on frame 120, not 121.
constexpr double kTimeSlack = 1e-6;
} // namespace

SequenceRunner::~SequenceRunner() {
    for (auto& r : m_records)
        if (r.handle) r.handle.destroy();
}

double SequenceRunner::now() const { return m_time.now(); }
std::uint64_t SequenceRunner::frame() const { return m_time.frameCount(); }

std::uint32_t SequenceRunner::allocateSlot() {
    if (!m_free.empty()) {
        std::uint32_t slot = m_free.back();
        m_free.pop_back();
        return slot;
    }
    m_records.push_back(Record{});
    return static_cast<std::uint32_t>(m_records.size() - 1);
}

SequenceId SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return {};
    std::uint32_t slot = allocateSlot();
    Record& r = m_records[slot];
    r.handle = handle;
    r.owner = &owner;
    r.running = false;
    r.stopped = false;
    handle.promise().runner = this;
    handle.promise().slot = slot;
    ++m_live;
    SequenceId id{slot, r.generation};
    resume(slot);
    return id;
}

void SequenceRunner::resume(std::uint32_t slot) {
    m_records[slot].running = true;
    Sequence::Handle handle = m_records[slot].handle;
    handle.resume();
    // The vector may have grown while the sequence ran; look the record up again.
    Record& r = m_records[slot];
    r.running = false;
    if (r.stopped || handle.done()) finish(slot);
}

void SequenceRunner::finish(std::uint32_t slot) {
    Record& r = m_records[slot];
    if (!r.handle) return;
    Sequence::Handle handle = r.handle;
    r.handle = nullptr;
    r.owner = nullptr;
    r.stopped = false;
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    m_free.push_back(slot);
    --m_live;
    handle.destroy();
}

void SequenceRunner::stop(SequenceId id) {
    if (id.isNull() || id.slot >= m_records.size()) return;
    Record& r = m_records[id.slot];
    if (r.generation != id.generation || !r.handle) return;
    if (r.running) r.stopped = true; // ends when it next waits; it cannot be destroyed while it runs
    else finish(id.slot);
}

void SequenceRunner::stopAll(const Component& owner) {
    for (std::uint32_t slot = 1; slot < m_records.size(); ++slot) {
        Record& r = m_records[slot];
        if (!r.handle || r.owner != &owner) continue;
        if (r.running) r.stopped = true;
        else finish(slot);
    }
}

bool SequenceRunner::isRunning(SequenceId id) const {
    if (id.isNull() || id.slot >= m_records.size()) return false;
    const Record& r = m_records[id.slot];
    return r.generation == id.generation && r.handle && !r.stopped;
}

void SequenceRunner::resumeDue() {
    const double now = m_time.now() + kTimeSlack;
    const std::uint64_t frame = m_time.frameCount();
    m_due.clear();
    for (std::uint32_t slot = 1; slot < m_records.size(); ++slot) {
        const Record& r = m_records[slot];
        if (!r.handle || r.running) continue;
        const auto& p = r.handle.promise();
        if (frame >= p.resumeFrame && now >= p.resumeAt) m_due.emplace_back(slot, r.generation);
    }
    // Sequences stopped by the ones resumed here fail the generation check; a slot reused by a
    // new sequence has a new generation too, so it waits for its own time.
    for (auto [slot, generation] : m_due) {
        Record& r = m_records[slot];
        if (!r.handle || r.generation != generation) continue;
        resume(slot);
    }
}

} // namespace palisade
