#pragma once
// The shared state of a task: done, its failure, its value and the continuations that wait on it.
#include "engine/core/CallbackList.h"
#include "engine/core/Exceptions.h"

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename T = void>
class Task;

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool canceled = false;
    bool observed = false;
    bool forgotten = false;
    std::exception_ptr error;
    CallbackList<> continuations;

    ~TaskStateBase();
    void SetError(std::exception_ptr e);
    void Finish();
    void LogFailure();
    void Rethrow() {
        observed = true;
        if (error) std::rethrow_exception(error);
    }
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
    bool taken = false;

    // What a co_await hands out: a copy, so that every awaiter gets the value; a result that cannot
    // be copied goes to the first awaiter, and a second await of it is refused.
    T Take() {
        if constexpr (std::is_copy_constructible_v<T>) {
            return *value;
        } else {
            if (taken)
                throw InvalidOperationException(
                    "The task's result cannot be copied and was already taken by an earlier co_await.");
            taken = true;
            return std::move(*value);
        }
    }
};
template <>
struct TaskState<void> : TaskStateBase {};

} // namespace detail
} // namespace engine
