#pragma once

#include <future>

namespace palisade {

// How work that must not hold up a frame is started with std::async: on a thread of its own
// where the platform has threads, and where it has none (the browser build without threads),
// deferred until its future is waited on.
inline constexpr std::launch kBackgroundLaunch =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::launch::deferred;
#else
    std::launch::async;
#endif

} // namespace palisade
