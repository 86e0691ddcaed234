#include "platform/time/sequence_runner.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {
// Game time is a sum of float steps; a wait of exactly 2 s must end on frame 120, not 121.
constexpr double kTimeSlack = 1e-6;
} // namespace

// Orders the heap with the earliest wake on top.
bool SequenceRunner::later(const Wake& a, const Wake& b) { return a.at > b.at; }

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
    r.prevOwned = kNone;
    r.nextOwned = owner.m_firstSequence;
    if (r.nextOwned != kNone) m_records[r.nextOwned].prevOwned = slot;
    owner.m_firstSequence = slot;
    handle.promise().runner = this;
    handle.promise().slot = slot;
    ++m_live;
    SequenceId id{slot, r.generation};
    resume(slot);
    return id;
}

void SequenceRunner::schedule(std::uint32_t slot, double at, std::uint64_t frame) {
    m_waits.push_back(Wake{at, frame, slot, m_records[slot].generation});
    std::push_heap(m_waits.begin(), m_waits.end(), later);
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
    if (r.prevOwned != kNone) m_records[r.prevOwned].nextOwned = r.nextOwned;
    else r.owner->m_firstSequence = r.nextOwned;
    if (r.nextOwned != kNone) m_records[r.nextOwned].prevOwned = r.prevOwned;
    r.handle = nullptr;
    r.owner = nullptr;
    r.prevOwned = r.nextOwned = kNone;
    r.stopped = false;
    // Its wait, if any, stays queued and is recognised as stale by the generation.
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    m_free.push_back(slot);
    --m_live;
    handle.destroy();
    dropStaleWaits();
}

void SequenceRunner::end(std::uint32_t slot) {
    Record& r = m_records[slot];
    if (r.running) r.stopped = true; // ends when it next waits; it cannot be destroyed while it runs
    else finish(slot);
}

void SequenceRunner::stop(SequenceId id) {
    if (id.isNull() || id.slot >= m_records.size()) return;
    Record& r = m_records[id.slot];
    if (r.generation != id.generation || !r.handle) return;
    end(id.slot);
}

void SequenceRunner::stopAll(const Component& owner) {
    std::uint32_t slot = owner.m_firstSequence;
    while (slot != kNone) {
        const std::uint32_t next = m_records[slot].nextOwned;
        ++m_steps;
        end(slot);
        slot = next;
    }
}

bool SequenceRunner::isRunning(SequenceId id) const {
    if (id.isNull() || id.slot >= m_records.size()) return false;
    const Record& r = m_records[id.slot];
    return r.generation == id.generation && r.handle && !r.stopped;
}

bool SequenceRunner::isLive(const Wake& w) const {
    const Record& r = m_records[w.slot];
    return r.handle && r.generation == w.generation;
}

// Ended sequences leave their waits behind; once those outnumber the live ones, the queue is
// rebuilt so that it never grows with sequences that are gone.
void SequenceRunner::dropStaleWaits() {
    if (m_waits.size() < 64 || m_waits.size() < 2 * m_live) return;
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [this](const Wake& w) { return !isLive(w); }),
                  m_waits.end());
    std::make_heap(m_waits.begin(), m_waits.end(), later);
}

void SequenceRunner::resumeDue() {
    const double now = m_time.now() + kTimeSlack;
    const std::uint64_t frame = m_time.frameCount();
    m_due.clear();
    m_early.clear();
    while (!m_waits.empty() && m_waits.front().at <= now) {
        std::pop_heap(m_waits.begin(), m_waits.end(), later);
        const Wake w = m_waits.back();
        m_waits.pop_back();
        ++m_steps;
        if (!isLive(w)) continue;
        if (frame < w.frame) m_early.push_back(w); // began waiting this very frame
        else m_due.push_back(w);
    }
    for (const Wake& w : m_early) {
        m_waits.push_back(w);
        std::push_heap(m_waits.begin(), m_waits.end(), later);
    }
    std::sort(m_due.begin(), m_due.end(), [](const Wake& a, const Wake& b) { return a.slot < b.slot; });
    // Sequences stopped by the ones resumed here fail the generation check; a slot reused by a
    // new sequence has a new generation too, so it waits for its own time.
    for (const Wake& w : m_due)
        if (isLive(w)) resume(w.slot);
}

} // namespace palisade
