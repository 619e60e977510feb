#pragma once
// Awaitable tasks on the frame loop. A task starts at once and runs until its first real wait;
// awaiting a task that is already complete continues synchronously; a later completion resumes
// the awaiter through the main-thread queue. Exceptions are kept in the task; a task nobody looks
// at logs its exception. A task bound to an object finishes as cancelled once that object is
// destroyed, and is never resumed into it: a member task of an engine object is bound to it
// (as is a task whose first parameter is an engine object), and `co_await BindTo{obj}` binds any
// task from there on.
#include "engine/async/Awaiters.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Binds the task to `owner` from here on; BindTo{nullptr} unbinds it (a member task that goes on
// after its own object is gone, touching nothing of it).
struct BindTo {
    const Object* owner;
};

namespace detail {

struct TaskPromiseBase;

// Live task frames by serial, so that a wait never resumes a frame that was dropped.
uint64_t RegisterTaskFrame(std::coroutine_handle<> h, TaskPromiseBase* promise,
                           std::shared_ptr<TaskStateBase> state, const Object* owner);
void UnregisterTaskFrame(uint64_t serial);
void SetTaskFrameOwner(uint64_t serial, const Object* owner);
void DestroyAllTaskFrames();

struct TaskPromiseBase : AwaitTransforms {
    // The object a member task (or a task whose first parameter is an engine object) belongs to.
    const Object* boundOwner = nullptr;
    bool bindAtStart = false;

    TaskPromiseBase() = default;
    template <typename Self, typename... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Object>
    explicit TaskPromiseBase(Self& self, Args&&...) : boundOwner(&self), bindAtStart(true) {}
    ~TaskPromiseBase() {
        if (self.id) UnregisterTaskFrame(self.id);
    }

    struct BindAwaiter {
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    using AwaitTransforms::await_transform;
    BindAwaiter await_transform(BindTo b) {
        SetTaskFrameOwner(self.id, b.owner);
        return {};
    }
    RoutineAwaiter await_transform(RoutineHandle) = delete;
};

} // namespace detail

template <typename T>
class Task {
public:
    using State = detail::TaskState<T>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto st = h.promise().state;
            h.destroy();
            st->Finish();
        }
        void await_resume() const noexcept {}
    };

    struct PromiseCommon : detail::TaskPromiseBase {
        using detail::TaskPromiseBase::TaskPromiseBase;
        std::shared_ptr<State> state = std::make_shared<State>();
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->SetError(std::current_exception()); }
    };
    struct PromiseValue : PromiseCommon {
        using PromiseCommon::PromiseCommon;
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };
    struct PromiseVoid : PromiseCommon {
        using PromiseCommon::PromiseCommon;
        void return_void() {}
    };
    using PromiseKind = std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue>;
    struct promise_type : PromiseKind {
        using PromiseKind::PromiseKind;
        Task get_return_object() {
            this->self = {detail::Waiter::Kind::Task,
                          detail::RegisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this), this,
                                                    this->state, this->bindAtStart ? this->boundOwner : nullptr),
                          0};
            return Task(this->state);
        }
    };

    Task() : state(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Task(s);
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<State>();
        s->done = true;
        return Task(s);
    }

    bool IsDone() const { return state->done; }
    bool IsCompleted() const { return state->done; }
    bool IsFaulted() const { return state->done && state->error && !state->canceled; }
    bool IsCanceled() const { return state->canceled; }
    bool IsCompletedSuccessfully() const { return state->done && !state->error; }
    void WhenDone(std::function<void()> f) {
        if (state->done) f();
        else state->continuations.Add(std::move(f));
    }
    // The result of a finished task; rethrows its failure.
    decltype(auto) Result() {
        if (!state->done) throw InvalidOperationException("The task has not finished.");
        state->Rethrow();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
    std::exception_ptr Error() const {
        state->observed = true;
        return state->error;
    }
    // Nobody will await it: a failure is logged as soon as it happens.
    void Forget() {
        state->forgotten = true;
        if (state->done && state->error && !state->observed) state->LogFailure();
    }
    const std::shared_ptr<State>& GetState() const { return state; }

private:
    std::shared_ptr<State> state;
};

// A task completed by hand: loaders and SDK stand-ins finish it when their work is done.
template <typename T = void>
class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state); }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(U value) {
        if (state->done) return false;
        state->value.emplace(std::move(value));
        state->Finish();
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        if (state->done) return false;
        state->Finish();
        return true;
    }
    bool SetException(std::exception_ptr e) {
        if (state->done) return false;
        state->SetError(e);
        state->Finish();
        return true;
    }
    bool SetCanceled() { return SetException(std::make_exception_ptr(OperationCanceledException())); }
    bool IsDone() const { return state->done; }

private:
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
};

// Frame-loop helpers, awaitable from tasks.
Task<> DelayAsync(float seconds, bool realTime = false);
Task<> NextFrameAsync();
Task<> WaitUntilAsync(std::function<bool()> predicate);

} // namespace engine
