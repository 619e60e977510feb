#pragma once
// The engine's shared random numbers: seedable, and scriptable in tests.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
public:
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    static void InitState(uint32_t seed);

    // Tests: the next draws take these values instead (ints for int Range, floats in [0, 1] for
    // Value and float Range, which scales them into its range), queued behind any still waiting.
    static void ScriptInts(std::deque<int> values);
    static void ScriptValues(std::deque<float> values);
    // Restores the defaults: no scripted values, a fresh seed, and a fresh generator for the calling thread.
    static void Reset();

    // A generator of the calling thread's own, for code that may run off the main thread; seeded on first
    // use from the millisecond tick count and the thread id, or by InitThreadState.
    static std::mt19937& ThreadGenerator();
    static void InitThreadState(uint32_t seed);
};

} // namespace engine
