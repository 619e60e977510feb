/*
 * Draws uniform integers from the engine's generator for the calling thread and keeps no state
 * itself.
 */
#include "studio/common/extensions/ThreadSafeRandom.h"

#include "engine/platform/Random.h"

std::mt19937& ThreadSafeRandom::ThisThreadsRandom() {
    return engine::Random::ThreadGenerator();
}

int ThreadSafeRandom::Below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(ThisThreadsRandom());
}
