#pragma once
// List helpers: an in-place shuffle, one or several distinct random picks with their positions,
// and two list comparisons. Draws come from this thread's own generator, so any thread may use them.
#include "engine/core/Exceptions.h"
#include "studio/common/extensions/ThreadSafeRandom.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T> struct RandomResult {
    // Position in the list picked from.
    int Index = 0;
    T Value{};
    bool operator==(const RandomResult&) const = default;
};

template <typename T> class RandomOption {
public:
    RandomOption(int randomCount_ = 1, std::vector<T> ignores_ = {})
        : randomCount(randomCount_), ignores(std::move(ignores_)) {}
    // One pick that is never `ignore`. For a list of ints, write RandomOption<int>(1, {ignore}).
    explicit RandomOption(const T& ignore) requires(!std::is_same_v<T, int>)
        : randomCount(1), ignores{ignore} {}

    int randomCount;
    // Values never picked.
    std::vector<T> ignores;
};

class ListExtensions {
public:
    // Fisher-Yates from the end.
    template <typename T> static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = ThreadSafeRandom::Below(n);
            std::swap(list[static_cast<size_t>(n - 1)], list[static_cast<size_t>(k)]);
        }
    }

    // One uniformly chosen element with its index. Throws engine::ArgumentOutOfRangeException for an
    // empty list.
    template <typename T> static RandomResult<T> Random(const std::vector<T>& list) {
        if (list.empty())
            throw engine::ArgumentOutOfRangeException("Cannot pick a random element of an empty list!");
        int index = ThreadSafeRandom::Below(static_cast<int>(list.size()));
        return {index, list[static_cast<size_t>(index)]};
    }

    // `randomCount` distinct picks, in the order drawn, none of them a value of `ignores`; no option
    // means one pick. Throws engine::ArgumentException when the list is shorter than the count, and
    // engine::ArgumentOutOfRangeException when the ignored values leave fewer candidates than that.
    template <typename T>
    static std::vector<RandomResult<T>>
    Random(const std::vector<T>& list, std::optional<RandomOption<std::type_identity_t<T>>> randomOption) {
        RandomOption<T> option = randomOption ? std::move(*randomOption) : RandomOption<T>();
        if (static_cast<int>(list.size()) < option.randomCount)
            throw engine::ArgumentException("Count random must be greater than list!");
        std::vector<T> candidates;
        for (const T& value : list)
            if (std::find(option.ignores.begin(), option.ignores.end(), value) == option.ignores.end())
                candidates.push_back(value);
        if (static_cast<int>(candidates.size()) < option.randomCount)
            throw engine::ArgumentOutOfRangeException(
                "Count random must not exceed the values left after the ignored ones!");

        std::vector<RandomResult<T>> result;
        for (int i = 0; i < option.randomCount; ++i) {
            int k = ThreadSafeRandom::Below(static_cast<int>(candidates.size()));
            T value = candidates[static_cast<size_t>(k)];
            auto first = std::find(list.begin(), list.end(), value);
            result.push_back({static_cast<int>(first - list.begin()), value});
            candidates.erase(candidates.begin() + k);
        }
        return result;
    }

    // Whether some element of `list` is in `collection`.
    template <typename T> static bool Contains(const std::vector<T>& list, const std::vector<T>& collection) {
        return FindFirst(list, collection, [](const T&) { return false; }).has_value();
    }

    // The first element of `list` that `collection` also holds and that is not `ignore`; T's default
    // when there is none.
    template <typename T>
    static T FindSame(const std::vector<T>& list, const std::vector<T>& collection, const T& ignore = T{}) {
        return FindFirst(list, collection, [&](const T& v) { return v == ignore; }).value_or(T{});
    }
    template <typename T>
    static T FindSame(const std::vector<T>& list, const std::vector<T>& collection,
                      const std::vector<T>& ignore) {
        return FindFirst(
                   list, collection,
                   [&](const T& v) { return std::find(ignore.begin(), ignore.end(), v) != ignore.end(); })
            .value_or(T{});
    }

private:
    template <typename T, typename Skip>
    static std::optional<T> FindFirst(const std::vector<T>& list, const std::vector<T>& collection,
                                      Skip skip) {
        for (const T& value : list)
            if (!skip(value) && std::find(collection.begin(), collection.end(), value) != collection.end())
                return value;
        return std::nullopt;
    }
};
