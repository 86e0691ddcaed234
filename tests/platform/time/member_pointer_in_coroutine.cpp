// A call through a member-function pointer, made inside a coroutine, whose object or pointer is
// read from a member. GCC 12 at -O0 with -fsanitize=vptr reads `this` for that call into a
// temporary on only one of the call's two paths (a virtual or a plain target) and uses it on
// both, so the plain path calls through garbage: the armoured man's march crashed every Debug
// sanitizer battle this way. The object here lives on main's stack for the whole run, so no
// lifetime is involved.
//
// "direct" makes the call as that code did; "copied" reads both operands into locals first, as
// the game does now. tests/CMakeLists.txt builds this at -O0 with the vptr check and expects
// "copied" to pass everywhere and "direct" to fail on GCC 12.

#include <cstdio>
#include <cstring>

#include "platform/time/coroutine.h"

namespace {

struct Task {
    struct promise_type {
        Task get_return_object() { return Task{palisade::coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        palisade::coro::suspend_always initial_suspend() noexcept { return {}; }
        palisade::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() {}
    };
    palisade::coro::coroutine_handle<promise_type> handle;
};

struct Animation {
    int replays = 0;
    void replay() { ++replays; }
};

struct Base {
    virtual ~Base() = default;
};

struct Unit : Base {
    using Replay = void (Animation::*)();
    Unit(Replay replay, Animation* animation) : m_replay(replay), m_animation(animation) {}

    Task direct() {
        (m_animation->*m_replay)();
        co_return;
    }
    Task copied() {
        Animation* animation = m_animation;
        const Replay replay = m_replay;
        (animation->*replay)();
        co_return;
    }

    Replay m_replay;
    Animation* m_animation;
};

} // namespace

int main(int argc, char** argv) {
    const bool direct = argc > 1 && std::strcmp(argv[1], "direct") == 0;
    Animation animation;
    Unit unit(&Animation::replay, &animation);
    Task task = direct ? unit.direct() : unit.copied();
    task.handle.resume();
    task.handle.destroy();
    std::printf("%s call: %d replay(s)\n", direct ? "direct" : "copied", animation.replays);
    return animation.replays == 1 ? 0 : 1;
}
