/*
 * Checks the range rules of the random draws, the scripted values that replace them in tests, and
 * seeding. Scripts and the seed are shared static state, so SetUp seeds with a fixed number and
 * TearDown resets everything. The per-thread generator is separate from that and has its own seed
 * call.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class RandomTest : public ::testing::Test {
protected:
    // With a fixed seed the sampling tests draw the same numbers on each run, so they cannot fail
    // by chance.
    void SetUp() override { Random::InitState(1234); }
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomTest, IntRangeNeverReachesMax) {
    std::set<int> seen;
    // With 2000 draws over three possible values, each of them should turn up, which the set at
    // the end confirms.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST_F(RandomTest, IntRangeEdges) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range counts as empty, and an empty one gives its lower end.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);
    for (int i = 0; i < 100; ++i) {
        // The full span does not fit an int; it must still draw without overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        // The upper end stays excluded even for the widest span.
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeAndValueStayWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomTest, ScriptedValuesLandExactlyOnTheEnds) {
    // Ends that a naive min + (max - min) * t misses by a rounding step.
    Random::ScriptValues({0.0f, 1.0f, 0.5f, 1.0f, 0.25f});
    // Range takes its position from the script: 0 gives 2, 1 gives 4 and 0.5 gives 3. Value uses
    // the same queue and returns the last entry, 0.25, as it is.
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 3.0f);
    EXPECT_EQ(Random::Range(-2.5f, 0.7f), 0.7f);
    EXPECT_EQ(Random::Value(), 0.25f);
}

TEST_F(RandomTest, ScriptsAreQueuedPerDrawKindThenTheGeneratorTakesOver) {
    Random::ScriptInts({7, 2});
    // Adds to the queue instead of replacing it, so 9 comes after 7 and 2. Ints and floats wait in
    // separate queues.
    Random::ScriptInts({9});
    Random::ScriptValues({0.75f});
    EXPECT_EQ(Random::Value(), 0.75f);
    EXPECT_EQ(Random::Range(0, 10), 7);
    EXPECT_EQ(Random::Range(0, 10), 2);
    // An empty range draws nothing, so the script waits for the next real draw.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(0, 10), 9);

    // Neither number can come from the generator for these draws, so seeing one would prove that a
    // script had survived.
    Random::ScriptInts({-1});
    Random::ScriptValues({2.0f});
    Random::Reset();
    EXPECT_NE(Random::Range(0, 10), -1) << "Reset drops the scripts";
    EXPECT_NE(Random::Value(), 2.0f);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            // Whole numbers below 1000 fit a float exactly, so one vector can hold all three kinds
            // of draw without loss.
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Value());
            out.push_back(Random::Range(-5.0f, 5.0f));
        }
        return out;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, ThreadGeneratorIsSeedablePerThread) {
    // The standard generator with the same seed supplies the expected numbers.
    std::mt19937 reference(7);
    const uint32_t expectedFirst = reference(), expectedSecond = reference();

    Random::InitThreadState(7);
    EXPECT_EQ(Random::ThreadGenerator()(), expectedFirst);
    uint32_t otherFirst = 0;
    std::thread other([&] {
        Random::InitThreadState(7);
        otherFirst = Random::ThreadGenerator()();
        // A second draw here would move a shared generator past the number this test's own thread
        // expects next.
        Random::ThreadGenerator()();
    });
    // Joined before otherFirst is read, so the other thread has finished writing it.
    other.join();
    EXPECT_EQ(otherFirst, expectedFirst);
    EXPECT_EQ(Random::ThreadGenerator()(), expectedSecond) << "another thread's draws leave this one alone";
}

} // namespace
