#pragma once

// The one place that names the coroutine library: the browser toolchain's libc++ only has
// the experimental header, so game code says `coro::` and never includes either directly.
#if __has_include(<coroutine>)
#include <coroutine>
namespace palisade::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace palisade::coro
#else
#include <experimental/coroutine>
namespace palisade::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace palisade::coro
#endif
