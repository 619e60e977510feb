#pragma once
// The awaiters that routines and tasks share. Each coroutine's promise knows who it is (a routine
// or a task frame) and counts its waits; an awaiter schedules that waiter, owns its operand (a
// condition, a task, a shared operation) for as long as the wait lasts, and rethrows at the
// co_await what ended the wait with an exception (a condition that threw). Every await_suspend
// is noexcept: clang 14 crashes splitting a coroutine whose branches await through a suspend
// that may throw (it only allocates, and running out of memory ends the program anyway).
#include "engine/async/Awaitable.h"
#include "engine/async/Scheduler.h"
#include "engine/async/TaskState.h"
#include "engine/async/Waits.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine::detail {

struct WaitingPromise {
    Waiter self;
    std::exception_ptr waitError;

    Waiter BeginWait() {
        ++self.token;
        return self;
    }
    void EndWait() {
        if (waitError) std::rethrow_exception(std::exchange(waitError, nullptr));
    }
};

enum class TimedKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame };

struct TimedAwaiter {
    WaitingPromise* promise;
    TimedKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {
        Waiter w = promise->BeginWait();
        switch (kind) {
        case TimedKind::GameSeconds: ScheduleGameSeconds(w, seconds); break;
        case TimedKind::RealSeconds: ScheduleRealSeconds(w, seconds); break;
        case TimedKind::NextFrame: ScheduleNextFrame(w); break;
        case TimedKind::EndOfFrame: ScheduleEndOfFrame(w); break;
        }
    }
    void await_resume() const { promise->EndWait(); }
};

struct ConditionAwaiter {
    WaitingPromise* promise;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept { ScheduleUntil(promise->BeginWait(), std::move(condition)); }
    void await_resume() const { promise->EndWait(); }
};

// Source is a pointer to an operand that outlives the await, a shared pointer, or the operand itself.
template <typename Source>
struct CompletableAwaiter {
    WaitingPromise* promise;
    Source source;
    auto& Get() {
        if constexpr (std::is_pointer_v<Source> || requires { source.get(); })
            return *source;
        else
            return source;
    }
    bool await_ready() { return Get().IsDone(); }
    void await_suspend(std::coroutine_handle<>) noexcept {
        Waiter w = promise->BeginWait();
        Get().WhenDone([w] { Wake(w); });
    }
    void await_resume() const { promise->EndWait(); }
};

template <typename T>
struct TaskAwaiter {
    WaitingPromise* promise;
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<>) noexcept {
        Waiter w = promise->BeginWait();
        state->continuations.Add([w] { Wake(w); });
    }
    T await_resume() {
        promise->EndWait();
        state->Rethrow();
        if constexpr (!std::is_void_v<T>) return state->Take();
    }
};

// What both kinds of coroutine can await.
struct AwaitTransforms : WaitingPromise {
    TimedAwaiter await_transform(WaitForSeconds w) { return {this, TimedKind::GameSeconds, w.seconds}; }
    TimedAwaiter await_transform(WaitForSecondsRealtime w) { return {this, TimedKind::RealSeconds, w.seconds}; }
    TimedAwaiter await_transform(Delay w) {
        return {this, w.realTime ? TimedKind::RealSeconds : TimedKind::GameSeconds, w.seconds};
    }
    TimedAwaiter await_transform(WaitForNextFrame) { return {this, TimedKind::NextFrame, 0}; }
    TimedAwaiter await_transform(WaitForEndOfFrame) { return {this, TimedKind::EndOfFrame, 0}; }
    ConditionAwaiter await_transform(WaitUntil w) { return {this, std::move(w.condition)}; }
    ConditionAwaiter await_transform(WaitWhile w) {
        return {this, [inner = std::move(w.condition)] { return !inner(); }};
    }

    template <Completable C>
    CompletableAwaiter<C*> await_transform(C& source) {
        return {this, &source};
    }
    template <Completable C>
    CompletableAwaiter<std::shared_ptr<C>> await_transform(const std::shared_ptr<C>& source) {
        return {this, source};
    }
    // A temporary handle (a tween, an asset load) is kept by the wait.
    template <Completable C>
        requires(!std::is_reference_v<C> && std::is_copy_constructible_v<C>)
    CompletableAwaiter<C> await_transform(C&& source) {
        return {this, std::move(source)};
    }

    template <typename U>
    TaskAwaiter<U> await_transform(Task<U>& task) {
        return {this, task.GetState()};
    }
    template <typename U>
    TaskAwaiter<U> await_transform(Task<U>&& task) {
        return {this, task.GetState()};
    }
};

} // namespace engine::detail
