#include "platform/time/sequence.h"

#include <new>
#include <vector>

#include "platform/time/sequence_runner.h"

namespace palisade {

namespace {

// Set once the pool is gone at exit; a frame released later goes straight back to the heap.
bool g_poolClosed = false;

// Coroutine frames recycled by size class. The game runs on one thread, so a plain free
// list per class is enough; memory is kept for the run's lifetime and handed back at exit.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32; // frames up to 2 KiB are recycled

    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (auto& list : m_free)
            for (void* frame : list) ::operator delete(frame);
        g_poolClosed = true;
    }

    void* allocate(std::size_t size) {
        std::size_t cls = classOf(size);
        if (cls >= kClasses) return ::operator new(size);
        auto& list = m_free[cls];
        if (!list.empty()) {
            void* frame = list.back();
            list.pop_back();
            return frame;
        }
        return ::operator new((cls + 1) * kGranule);
    }

    void release(void* frame, std::size_t size) noexcept {
        std::size_t cls = classOf(size);
        if (cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        try {
            m_free[cls].push_back(frame);
        } catch (...) {
            ::operator delete(frame);
        }
    }

private:
    static std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::vector<void*> m_free[kClasses];
};

FramePool& framePool() {
    static FramePool pool;
    return pool;
}

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return framePool().allocate(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (g_poolClosed) {
        ::operator delete(frame);
        return;
    }
    framePool().release(frame, size);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_handle) m_handle.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.runner->schedule(p.slot, p.runner->now() + static_cast<double>(seconds), p.runner->frame() + 1);
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.runner->schedule(p.slot, p.runner->now(), p.runner->frame() + 1);
}

} // namespace palisade
