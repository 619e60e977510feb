#pragma once
// Work that must not block the frame (file reads and writes) runs on a small pool of worker
// threads; its result comes back as a task that completes on the main thread. Work given the same
// order key (a file's path) runs one piece after another, in the order it was issued. Engine::Reset
// waits for the work that is running and drops what has not started, and no result of work from
// before a reset reaches the run after it.
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {

namespace detail {
void PostToWorker(std::string orderKey, std::function<void()> job);
uint64_t WorkerGeneration();
// Hands a worker's result to the main thread, unless the engine was reset since `generation`.
void PostFromWorker(uint64_t generation, std::function<void()> work);
} // namespace detail

template <typename T> Task<T> RunOnWorker(std::function<T()> work, std::string orderKey = {}) {
    TaskCompletionSource<T> source;
    Task<T> task = source.GetTask();
    uint64_t generation = detail::WorkerGeneration();
    // The worker hands its only reference to the task on, so the task's state is let go of on the
    // main thread, never on the worker.
    detail::PostToWorker(std::move(orderKey), [work = std::move(work), source = std::move(source),
                                               generation]() mutable {
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            detail::PostFromWorker(generation, [source = std::move(source), error]() mutable {
                if (error)
                    source.SetException(error);
                else
                    source.SetResult();
            });
        } else {
            std::optional<T> value;
            try {
                value.emplace(work());
            } catch (...) {
                error = std::current_exception();
            }
            detail::PostFromWorker(generation,
                                   [source = std::move(source), value = std::move(value), error]() mutable {
                                       if (error)
                                           source.SetException(error);
                                       else
                                           source.SetResult(std::move(*value));
                                   });
        }
    });
    return task;
}

} // namespace engine
