#pragma once
// Awaitable tasks on the frame loop. A task starts at once and runs until its first real wait;
// awaiting a task that is already complete continues synchronously; a later completion resumes
// the awaiter through the main-thread queue. Exceptions are kept in the task; a task nobody looks
// at logs its exception. A task that has bound itself to an object (co_await BindTo{obj}) is never
// resumed once that object is destroyed.
#include "engine/async/Awaitable.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

struct BindTo {
    Object* owner;
};

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool canceled = false;
    bool observed = false;
    bool forgotten = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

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
};
template <>
struct TaskState<void> : TaskStateBase {};

// Live task frames by serial, so that a wait never resumes a frame that was dropped.
uint64_t RegisterTaskFrame(std::coroutine_handle<> h);
void UnregisterTaskFrame(uint64_t serial);
void ResumeTaskFrame(uint64_t serial);
void SetTaskFrameOwner(uint64_t serial, Object* owner);
void DestroyAllTaskFrames();

struct TaskPromiseBase {
    uint64_t serial = 0;
    ~TaskPromiseBase() {
        if (serial) UnregisterTaskFrame(serial);
    }

    // Awaiters keep only plain data and pointers to the awaited operand: g++ 12 may destroy
    // non-trivial members of a co_await temporary twice.
    enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame };
    struct WaitAwaiter {
        WaitKind kind;
        float seconds;
        uint64_t serial;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const {
            Resume resume = [s = serial] { ResumeTaskFrame(s); };
            switch (kind) {
            case WaitKind::GameSeconds: ScheduleGameSeconds(Lane::Update, seconds, std::move(resume)); break;
            case WaitKind::RealSeconds: ScheduleRealSeconds(Lane::Update, seconds, std::move(resume)); break;
            case WaitKind::NextFrame: ScheduleNextFrame(Lane::Update, std::move(resume)); break;
            case WaitKind::EndOfFrame: ScheduleEndOfFrame(std::move(resume)); break;
            }
        }
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w) const { return {WaitKind::GameSeconds, w.seconds, serial}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) const { return {WaitKind::RealSeconds, w.seconds, serial}; }
    WaitAwaiter await_transform(Delay w) const {
        return {w.realTime ? WaitKind::RealSeconds : WaitKind::GameSeconds, w.seconds, serial};
    }
    WaitAwaiter await_transform(WaitForNextFrame) const { return {WaitKind::NextFrame, 0, serial}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) const { return {WaitKind::EndOfFrame, 0, serial}; }

    template <typename W>
    struct ConditionAwaiter {
        const W* wait;
        uint64_t serial;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const {
            ScheduleUntil(Lane::Update, wait->Condition(), [s = serial] { ResumeTaskFrame(s); });
        }
        void await_resume() const noexcept {}
    };
    ConditionAwaiter<WaitUntil> await_transform(const WaitUntil& w) const { return {&w, serial}; }
    ConditionAwaiter<WaitWhile> await_transform(const WaitWhile& w) const { return {&w, serial}; }

    struct BindAwaiter {
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    BindAwaiter await_transform(BindTo b) const {
        SetTaskFrameOwner(serial, b.owner);
        return {};
    }
    template <typename C>
    struct CompletableAwaiter {
        C* source;
        uint64_t serial;
        bool await_ready() const { return source->IsDone(); }
        void await_suspend(std::coroutine_handle<>) const {
            source->WhenDone([s = serial] { MainThread::Post([s] { ResumeTaskFrame(s); }); });
        }
        void await_resume() const noexcept {}
    };
    template <Completable C>
    CompletableAwaiter<C> await_transform(C& source) const {
        return {&source, serial};
    }
    template <Completable C>
    CompletableAwaiter<C> await_transform(const std::shared_ptr<C>& source) const {
        return {source.get(), serial};
    }
    Routine::RoutineAwaiter await_transform(RoutineHandle) = delete;
};

} // namespace detail

template <typename T = void>
class Task;

namespace detail {
template <typename T>
struct TaskAwaiter {
    TaskState<T>* state;
    uint64_t serial;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<>) const {
        state->continuations.push_back([s = serial] { MainThread::Post([s] { ResumeTaskFrame(s); }); });
    }
    T await_resume() {
        state->Rethrow();
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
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
        std::shared_ptr<State> state = std::make_shared<State>();
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->SetError(std::current_exception()); }
        using detail::TaskPromiseBase::await_transform;
        template <typename U>
        detail::TaskAwaiter<U> await_transform(Task<U>& t) const {
            return {t.GetState().get(), this->serial};
        }
        template <typename U>
        detail::TaskAwaiter<U> await_transform(Task<U>&& t) const {
            return {t.GetState().get(), this->serial};
        }
    };
    struct PromiseValue : PromiseCommon {
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };
    struct PromiseVoid : PromiseCommon {
        void return_void() {}
    };
    struct promise_type : std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue> {
        Task get_return_object() {
            this->serial = detail::RegisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this));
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
        else state->continuations.push_back(std::move(f));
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

template <typename T>
auto Routine::promise_type::await_transform(Task<T>& task) {
    struct Awaiter {
        detail::TaskState<T>* state;
        uint64_t id;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(Handle) {
            auto resume = detail::RoutineResumer(id);
            state->continuations.push_back([resume] { detail::ScheduleReady(detail::Lane::Routine, resume); });
        }
        T await_resume() {
            state->Rethrow();
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    return Awaiter{task.GetState().get(), id};
}
template <typename T>
auto Routine::promise_type::await_transform(Task<T>&& task) {
    return await_transform(task);
}

// Frame-loop helpers, awaitable from tasks.
Task<> DelayAsync(float seconds, bool realTime = false);
Task<> NextFrameAsync();
Task<> WaitUntilAsync(std::function<bool()> predicate);

} // namespace engine
