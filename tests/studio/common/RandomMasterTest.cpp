/*
 * Tests chance rolls, weighted picks, ranges with exclusions, picks from lists and a bag that
 * hands out its values once per pass. Exact cases script the generator's next value or integer,
 * while the frequency check draws from the seed set in SetUp. The generator is shared, so the
 * fixture resets it before and after each test to keep scripted values from leaking into the next.
 */
#include "studio/common/RandomMaster.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Random.h"
#include "studio/common/RandomNoRepeat.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace {

using Kelu::Common::RandomMaster;
using Kelu::Common::RandomNoRepeat;

class RandomMasterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Reset();
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        engine::Random::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(RandomMasterTest, PercentageRollSucceedsBelowTheRate) {
    struct Case {
        float rate;
        float draw; // in [0, 1], scaled to [0, 100]
        bool expected;
    };
    // The draw times 100 must be strictly below the rate: 0.69 succeeds at 70 and 0.7 does not. A
    // draw of exactly 1 therefore fails even at rate 100.
    const Case cases[] = {
        {0, 0.0f, false},   {0, 0.5f, false},  {100, 0.999f, true},
        {100, 1.0f, false}, {70, 0.69f, true}, {70, 0.7f, false},
    };
    for (const auto& c : cases) {
        engine::Random::ScriptValues({c.draw});
        EXPECT_EQ(RandomMaster::RandomRate(c.rate), c.expected) << c.rate << " with draw " << c.draw;
    }
}

TEST_F(RandomMasterTest, WeightedPickFollowsTheWeights) {
    // The weights add up to 4, so a draw of 0.25 becomes 1 and still belongs to entry 0, while
    // 0.26 becomes 1.04 and passes over the zero weight to entry 2. Over many draws entry 2 should
    // get 3/4.
    const std::vector<float> weights = {1, 0, 3};
    // A draw on a boundary belongs to the entry it closes; a zero weight is never picked.
    for (auto [draw, expected] :
         std::vector<std::pair<float, int>>{{0.0f, 0}, {0.25f, 0}, {0.26f, 2}, {1.0f, 2}}) {
        engine::Random::ScriptValues({draw});
        EXPECT_EQ(RandomMaster::RandomRate(weights), expected) << draw;
    }

    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i)
        ++counts[RandomMaster::RandomRate(weights)];
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);

    EXPECT_EQ(RandomMaster::RandomRate(std::vector<float>{}), -1);
}

TEST_F(RandomMasterTest, RangeExceptAvoidsTheExcludedValuesOrFailsClearly) {
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(RandomMaster::RandomRangeExcept(0, 3, {0, 1}), 2);

    try {
        RandomMaster::RandomRangeExcept(0, 2, {0, 1});
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RandomRangeExcept failed: all values excluded");
    }

    // An empty range fails before drawing anything.
    engine::Random::ScriptInts({42});
    // The inner catch checks the text and throws again so that EXPECT_THROW can check the type.
    // The scripted 42 is still waiting afterwards, which shows that no draw was used.
    EXPECT_THROW(
        {
            try {
                RandomMaster::RandomRangeExcept(5, 5, {});
            } catch (const engine::ArgumentException& e) {
                EXPECT_STREQ(e.what(), "Invalid range");
                throw;
            }
        },
        engine::ArgumentException);
    EXPECT_EQ(engine::Random::Range(0, 100), 42);
}

TEST_F(RandomMasterTest, RandomInListPicksByTheSharedGeneratorOrGivesTheDefault) {
    const std::vector<std::string> names = {"a", "b", "c"};
    engine::Random::ScriptInts({2});
    EXPECT_EQ(RandomMaster::RandomInList(names), "c");
    const std::array<int, 2> numbers = {7, 8};
    engine::Random::ScriptInts({1});
    EXPECT_EQ(RandomMaster::RandomInList(numbers), 8);

    EXPECT_EQ(RandomMaster::RandomInList(std::vector<std::string>{}), "");
    const std::vector<int>* missing = nullptr;
    // A null list is treated like an empty one and gives a default value, 0 for int.
    EXPECT_EQ(RandomMaster::RandomInList(missing), 0);
}

TEST_F(RandomMasterTest, NoRepeatBagGivesEveryValueOncePerPass) {
    RandomNoRepeat<int> bag(std::vector<int>{1, 2, 3});
    for (int pass = 0; pass < 3; ++pass) {
        std::multiset<int> seen;
        for (int i = 0; i < 3; ++i)
            seen.insert(bag.Random());
        EXPECT_EQ(seen, (std::multiset<int>{1, 2, 3})) << "pass " << pass;
        // An empty remainder marks the end of a pass; the next call starts over with all three
        // values.
        EXPECT_TRUE(bag.ListTemp().empty());
    }

    RandomNoRepeat<std::string> empty(std::vector<std::string>{});
    EXPECT_EQ(empty.Random(), "");
    EXPECT_EQ(empty.Random(), "");
}

} // namespace
