#pragma once
// A bag of values drawn without repeats: every value comes once per pass, and a new pass starts
// when the bag is empty. Draws from the engine's shared random numbers; main thread only.
#include "studio/common/RandomMaster.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace Kelu::Common {

template <typename T> class RandomNoRepeat {
public:
    template <std::ranges::input_range Source>
    explicit RandomNoRepeat(const Source& list)
        : listRandom(std::ranges::begin(list), std::ranges::end(list)), listTemp(listRandom) {}

    // The values still in the bag.
    const std::vector<T>& ListTemp() const { return listTemp; }

    // The next value of the bag; T's default when the source was empty.
    T Random() {
        if (listTemp.empty()) listTemp = listRandom;
        T value = RandomMaster::RandomInList(listTemp);
        auto it = std::find(listTemp.begin(), listTemp.end(), value);
        if (it != listTemp.end()) listTemp.erase(it);
        return value;
    }

private:
    const std::vector<T> listRandom;
    std::vector<T> listTemp;
};

} // namespace Kelu::Common
