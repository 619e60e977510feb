#pragma once
// Sequence helpers that the library's own code shares.
#include <ranges>
#include <utility>

namespace Kelu::Common {

class Extensions {
public:
    // Calls action once for each element, in the sequence's order.
    template <std::ranges::input_range Range, typename Action>
    static void ForEach(Range&& ie, Action&& action) {
        for (auto&& element : ie)
            action(element);
    }
};

} // namespace Kelu::Common
