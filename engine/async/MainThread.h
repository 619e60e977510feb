#pragma once
// Hands work from other threads (SDK callbacks, file IO) to the main thread; drained once a frame.
#include <functional>

namespace engine {

class MainThread {
public:
    // Safe from any thread. Runs in the next drain, in posting order. A failure is logged naming the
    // object whose code posted it (on the main thread), or "another thread".
    static void Post(std::function<void()> work);
    // Runs everything posted, including what the work itself posts; returns how many ran.
    static int Drain();
    static bool IsMainThread();
    static void Reset();
};

namespace detail {
[[noreturn]] void FailOffMainThread(const char* call);
// The engine is main-thread only: a debug build stops at once, naming the call, when another thread
// makes one. Release builds check nothing.
inline void RequireMainThread([[maybe_unused]] const char* call) {
#ifndef NDEBUG
    if (!MainThread::IsMainThread()) FailOffMainThread(call);
#endif
}
} // namespace detail

} // namespace engine
