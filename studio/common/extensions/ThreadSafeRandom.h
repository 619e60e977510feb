#pragma once
// One random generator per thread, seeded on its first use in each thread from the millisecond
// tick count and the thread's id, so that list helpers can run on any thread without a lock.
#include <random>

class ThreadSafeRandom {
public:
    static std::mt19937& ThisThreadsRandom();
    // An integer in [0, count) from this thread's generator; count must be positive.
    static int Below(int count);
};
