/*
 * Draws from one shared generator, unless scripted values are queued, which are handed out first
 * in order. The shared state has no lock, so code on other threads uses ThreadGenerator, which
 * gives each thread its own generator and ignores the scripts.
 */
#include "engine/platform/Random.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace engine {
namespace {
// Value draws one of 2^24 + 1 evenly spaced steps, so that both 0 and 1 can come up and every step is
// exactly representable as a float.
constexpr uint32_t ValueSteps = 1u << 24;

struct SharedState {
    std::mt19937 generator{std::random_device{}()};
    std::deque<int> scriptedInts;
    std::deque<float> scriptedValues;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

struct ThreadState {
    std::mt19937 generator;
    bool seeded = false;
};

ThreadState& ThisThread() {
    thread_local ThreadState state;
    return state;
}

uint32_t ThreadSeed() {
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    auto threadId = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // The thread id sets apart threads that start in the same millisecond. The sum wraps in 64
    // bits and its low 32 bits become the seed.
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks) * 31u + threadId);
}

float DrawValue() {
    SharedState& s = Shared();
    if (!s.scriptedValues.empty()) {
        float v = s.scriptedValues.front();
        s.scriptedValues.pop_front();
        return v;
    }
    std::uniform_int_distribution<uint32_t> steps(0, ValueSteps);
    // Both bounds of the distribution are inclusive: step 4194304 gives 0.25 and step 16777216
    // gives exactly 1.
    return static_cast<float>(steps(s.generator)) / static_cast<float>(ValueSteps);
}
} // namespace

int Random::Range(int min, int max) {
    // An empty range returns before the queue is looked at, so it uses up no scripted value.
    if (max <= min) return min;
    SharedState& s = Shared();
    if (!s.scriptedInts.empty()) {
        int v = s.scriptedInts.front();
        s.scriptedInts.pop_front();
        // Returned as queued, without fitting it to min and max.
        return v;
    }
    // Wide enough for the full int span, which does not fit an int.
    std::uniform_int_distribution<int64_t> range(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(range(s.generator));
}

float Random::Range(float min, float max) {
    // std::lerp lands exactly on both ends, so a draw of 1 really gives max.
    return std::lerp(min, max, DrawValue());
}

float Random::Value() {
    return DrawValue();
}

void Random::InitState(uint32_t seed) {
    // Scripted values stay queued and still come before the seeded draws.
    Shared().generator.seed(seed);
}

void Random::ScriptInts(std::deque<int> values) {
    auto& queue = Shared().scriptedInts;
    queue.insert(queue.end(), values.begin(), values.end());
}

void Random::ScriptValues(std::deque<float> values) {
    auto& queue = Shared().scriptedValues;
    queue.insert(queue.end(), values.begin(), values.end());
}

void Random::Reset() {
    SharedState& s = Shared();
    s.scriptedInts.clear();
    s.scriptedValues.clear();
    s.generator.seed(std::random_device{}());
    // Only the calling thread's flag is reachable here; other threads keep their generators.
    ThisThread().seeded = false;
}

std::mt19937& Random::ThreadGenerator() {
    ThreadState& t = ThisThread();
    if (!t.seeded) {
        t.generator.seed(ThreadSeed());
        t.seeded = true;
    }
    return t.generator;
}

void Random::InitThreadState(uint32_t seed) {
    ThreadState& t = ThisThread();
    t.generator.seed(seed);
    // Keeps ThreadGenerator from seeding over the chosen seed on its first use.
    t.seeded = true;
}

} // namespace engine
