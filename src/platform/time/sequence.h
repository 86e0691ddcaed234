#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/time/coroutine.h"

namespace palisade {

class SequenceRunner;

// A timed sequence: a coroutine that waits on game time between its steps.
//
//     Sequence Fence::applyUpgrade() {
//         co_await wait(0.1f);
//         health += bonus;
//     }
//
// A Sequence does nothing until a component starts it (Component::startSequence), which
// hands it to the runner; from then on the runner owns the coroutine. Frames come from a
// recycling allocator, so starting sequences in a running battle allocates nothing new.
class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::uint32_t slot = 0;

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Gives up ownership of the coroutine; the runner calls this when the sequence starts.
    Handle release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : m_handle(h) {}
    Handle m_handle = nullptr;
};

// `co_await wait(seconds)`: resumes at the first frame whose game time has reached the
// moment the wait began plus `seconds`. A wait shorter than a frame ends at the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }

// `co_await nextFrame()`: resumes in the following frame, whatever the time scale.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitNextFrame nextFrame() { return {}; }

} // namespace palisade
