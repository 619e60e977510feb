#pragma once
// Work that must not block the frame (file reads and writes) runs on a small pool of worker
// threads; its result comes back as a task that completes on the main thread. Work given the same
// order key (a file's path) runs one piece after another, in the order it was issued. Engine::Reset
// waits for the work that is running and drops what has not started, and no result of work from
// before a reset reaches the run after it.
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

namespace detail {
void PostToWorker(std::string orderKey, std::function<void()> job);
uint64_t WorkerGeneration();
// Hands a worker's result to the main thread, unless the engine was reset since `generation`.
void PostFromWorker(uint64_t generation, std::function<void()> work);
} // namespace detail

template <typename T>
Task<T> RunOnWorker(std::function<T()> work, std::string orderKey = {}) {
    TaskCompletionSource<T> source;
    Task<T> task = source.GetTask();
    uint64_t generation = detail::WorkerGeneration();
    detail::PostToWorker(std::move(orderKey), [work = std::move(work), source, generation]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                detail::PostFromWorker(generation, [source]() mutable { source.SetResult(); });
            } else {
                T value = work();
                detail::PostFromWorker(generation, [source, value = std::move(value)]() mutable {
                    source.SetResult(std::move(value));
                });
            }
        } catch (...) {
            detail::PostFromWorker(generation,
                                   [source, e = std::current_exception()]() mutable { source.SetException(e); });
        }
    });
    return task;
}

} // namespace engine
