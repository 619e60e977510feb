#pragma once
// Chance helpers on the engine's shared random numbers: a percentage roll, a weighted pick, an
// integer that avoids given values, and a random element of a list. Main thread only.
#include "engine/platform/Random.h"

#include <iterator>
#include <ranges>
#include <vector>

namespace Kelu::Common {

class RandomMaster {
public:
    // True with `rate` percent chance: 0 never succeeds, 100 fails only on a draw of exactly 100.
    static bool RandomRate(float rate);
    // The index of a weighted pick, each entry's chance proportional to its weight; -1 for no weights.
    static int RandomRate(const std::vector<float>& rates);
    // An integer in [start, end) that `excepts` does not hold. Throws engine::ArgumentException
    // "Invalid range" for an empty range, and std::runtime_error when 1000 draws all hit `excepts`.
    static int RandomRangeExcept(int start, int end, const std::vector<int>& excepts);

    // A uniformly chosen element; the element type's default for an empty or missing list.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> RandomInList(const List& list) {
        auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) return {};
        return std::ranges::begin(list)[engine::Random::Range(0, count)];
    }
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> RandomInList(const List* list) {
        return list ? RandomInList(*list) : std::ranges::range_value_t<List>{};
    }
};

} // namespace Kelu::Common
