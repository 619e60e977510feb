#pragma once
// Work that must not block the frame (file reads and writes) runs on a worker thread; its result
// comes back as a task that completes on the main thread.
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

#include <functional>
#include <thread>

namespace engine {

template <typename T>
Task<T> RunOnWorker(std::function<T()> work) {
    TaskCompletionSource<T> source;
    Task<T> task = source.GetTask();
    std::thread([work = std::move(work), source]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                MainThread::Post([source]() mutable { source.SetResult(); });
            } else {
                T value = work();
                MainThread::Post([source, value = std::move(value)]() mutable { source.SetResult(std::move(value)); });
            }
        } catch (...) {
            MainThread::Post([source, e = std::current_exception()]() mutable { source.SetException(e); });
        }
    }).detach();
    return task;
}

} // namespace engine
