/*
 * Tests shuffling, random picks and comparisons on lists. The fixture seeds the engine's generator
 * anew for each test, so the draws repeat from run to run. One check is statistical and has a
 * margin; the other random ones test properties that hold for any draw, such as an index that
 * leads back to its value.
 */
#include "studio/common/extensions/ListExtensions.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class ListExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitThreadState(99); }
};

TEST_F(ListExtensionsTest, ShuffleReordersInPlaceWithEvenChances) {
    std::vector<int> one = {5};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two = {1, 2};
        ListExtensions::Shuffle(two);
        if (two[0] == 2) ++swapped;
    }
    // With even chances the standard deviation over 2000 rounds is about 0.011, so a margin of
    // 0.05 is over four times that and a clearly biased shuffle still shows.
    EXPECT_NEAR(swapped / 2000.0, 0.5, 0.05);

    std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    ListExtensions::Shuffle(many);
    EXPECT_TRUE(
        std::is_permutation(many.begin(), many.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
}

TEST_F(ListExtensionsTest, PicksAreDistinctAndCarryTheIndexOfTheirFirstOccurrence) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    for (int i = 0; i < 50; ++i) {
        auto picks = ListExtensions::Random(abc, RandomOption<std::string>(2));
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_NE(picks[0].Value, picks[1].Value);
        for (const auto& p : picks)
            EXPECT_EQ(abc[static_cast<size_t>(p.Index)], p.Value);
    }

    // Two positions are picked, but each pick reports where its value first occurs, so the index
    // cannot tell duplicates apart.
    auto twins = ListExtensions::Random(std::vector<std::string>{"x", "x"}, RandomOption<std::string>(2));
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].Index, 0);
    EXPECT_EQ(twins[1].Index, 0);

    for (int i = 0; i < 50; ++i) {
        // A list value given to the option is one to leave out, with a single pick made; a number,
        // as above, is the count.
        auto picks = ListExtensions::Random(abc, RandomOption<std::string>("b"));
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_NE(picks[0].Value, "b");
    }
    EXPECT_EQ(ListExtensions::Random(abc, std::nullopt).size(), 1u);
    EXPECT_TRUE(ListExtensions::Random(abc, RandomOption<std::string>(0)).empty());

    auto single = ListExtensions::Random(std::vector<int>{4, 5, 6});
    EXPECT_EQ(single.Value, 4 + single.Index);
}

TEST_F(ListExtensionsTest, ImpossiblePicksFailWithClearErrors) {
    const std::vector<int> list = {1, 2, 3};
    try {
        ListExtensions::Random(list, RandomOption<int>(4));
        ADD_FAILURE() << "expected a failure";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Count random must be greater than list!");
    }
    // The count fits the list, but not what the ignored values leave of it.
    EXPECT_THROW(ListExtensions::Random(list, RandomOption<int>(2, {1, 2})),
                 engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::Random(std::vector<int>{}), engine::ArgumentOutOfRangeException);
}

TEST_F(ListExtensionsTest, ComparisonsFindTheFirstSharedElement) {
    // The third argument is kept out of the comparison. Without 2 the shared element is 3; without
    // both 2 and 3 nothing is shared, and the result is a default int, 0.
    EXPECT_EQ(ListExtensions::FindSame(std::vector<int>{1, 2, 3}, std::vector<int>{3, 2}, 2), 3);
    EXPECT_EQ(
        ListExtensions::FindSame(std::vector<int>{1, 2, 3}, std::vector<int>{3, 2}, std::vector<int>{2, 3}),
        0);
    EXPECT_EQ(ListExtensions::FindSame(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"b"}),
              "b");
    EXPECT_FALSE(ListExtensions::Contains(std::vector<int>{1}, std::vector<int>{2}));
    EXPECT_TRUE(ListExtensions::Contains(std::vector<int>{1, 2}, std::vector<int>{2}));
}

} // namespace
