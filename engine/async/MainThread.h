#pragma once
// Hands work from other threads (SDK callbacks, file IO) to the main thread; drained once a frame.
#include <functional>

namespace engine {

class MainThread {
public:
    // Safe from any thread. Runs in the next drain, in posting order.
    static void Post(std::function<void()> work);
    // Runs everything posted, including what the work itself posts; returns how many ran.
    static int Drain();
    static bool IsMainThread();
    static void Reset();
};

} // namespace engine
