// Where work meant for a worker thread runs. The browser build's standard library cannot start a
// thread (the page runs on one), so there such work runs on the thread that waits for its result,
// when it first waits; every other build gives it a thread of its own.
#pragma once

#include <future>

namespace Engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch WorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch WorkerLaunch = std::launch::async;
#endif

} // namespace Engine
