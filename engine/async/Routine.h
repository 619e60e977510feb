#pragma once
// Routines: coroutines hosted on a Behaviour that wait across frames. The first step runs inside
// StartRoutine; a routine ends when it returns, when it is stopped, or when its host's object is
// switched off or destroyed (disabling only the component does not end it).
#include "engine/async/Awaitable.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

// Names one started routine. Ids are never reused, so a stale handle never stops another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id_) : id(id_) {}
    uint64_t Id() const { return id; }
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id = 0;
};

class Routine;

namespace detail {
uint32_t BeginRoutineWait(uint64_t id);
void ResumeRoutine(uint64_t id, uint32_t token);
// Starts a routine on the host of routine `parent`; returns its handle (empty when it finished at once).
RoutineHandle StartNestedRoutine(uint64_t parent, Routine routine);
void WhenRoutineEnds(uint64_t id, Resume resume);
inline Resume RoutineResumer(uint64_t id) {
    uint32_t token = BeginRoutineWait(id);
    return [id, token] { ResumeRoutine(id, token); };
}
} // namespace detail

template <typename T>
class Task;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Awaiters keep only plain data and pointers to the awaited operand (which lives until the end
    // of the co_await expression): g++ 12 may destroy non-trivial members of a co_await temporary twice.
    enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame };
    struct WaitAwaiter {
        WaitKind kind;
        float seconds;
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const {
            auto resume = detail::RoutineResumer(id);
            switch (kind) {
            case WaitKind::GameSeconds: detail::ScheduleGameSeconds(detail::Lane::Routine, seconds, std::move(resume)); break;
            case WaitKind::RealSeconds: detail::ScheduleRealSeconds(detail::Lane::Routine, seconds, std::move(resume)); break;
            case WaitKind::NextFrame: detail::ScheduleNextFrame(detail::Lane::Routine, std::move(resume)); break;
            case WaitKind::EndOfFrame: detail::ScheduleEndOfFrame(std::move(resume)); break;
            }
        }
        void await_resume() const noexcept {}
    };

    template <typename W>
    struct ConditionAwaiter {
        const W* wait;
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const {
            detail::ScheduleUntil(detail::Lane::Routine, wait->Condition(), detail::RoutineResumer(id));
        }
        void await_resume() const noexcept {}
    };

    template <typename C>
    struct CompletableAwaiter {
        C* source;
        uint64_t id;
        bool await_ready() const { return source->IsDone(); }
        void await_suspend(Handle) const {
            auto resume = detail::RoutineResumer(id);
            source->WhenDone([resume] { detail::ScheduleReady(detail::Lane::Routine, resume); });
        }
        void await_resume() const noexcept {}
    };

    struct RoutineAwaiter {
        uint64_t other;
        uint64_t id;
        bool await_ready() const { return !RoutineHandle(other).IsRunning(); }
        void await_suspend(Handle) const { detail::WhenRoutineEnds(other, detail::RoutineResumer(id)); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w) const { return {WaitKind::GameSeconds, w.seconds, id}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) const { return {WaitKind::RealSeconds, w.seconds, id}; }
        WaitAwaiter await_transform(Delay w) const {
            return {w.realTime ? WaitKind::RealSeconds : WaitKind::GameSeconds, w.seconds, id};
        }
        WaitAwaiter await_transform(WaitForNextFrame) const { return {WaitKind::NextFrame, 0, id}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) const { return {WaitKind::EndOfFrame, 0, id}; }
        ConditionAwaiter<WaitUntil> await_transform(const WaitUntil& w) const { return {&w, id}; }
        ConditionAwaiter<WaitWhile> await_transform(const WaitWhile& w) const { return {&w, id}; }
        RoutineAwaiter await_transform(RoutineHandle other) const { return {other.Id(), id}; }
        RoutineAwaiter await_transform(Routine&& nested);
        template <Completable C>
        CompletableAwaiter<C> await_transform(C& source) const {
            return {&source, id};
        }
        template <Completable C>
        CompletableAwaiter<C> await_transform(const std::shared_ptr<C>& source) const {
            return {source.get(), id};
        }
        template <typename T>
        auto await_transform(Task<T>& task);
        template <typename T>
        auto await_transform(Task<T>&& task);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h(std::exchange(o.h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h) h.destroy();
            h = std::exchange(o.h, {});
        }
        return *this;
    }
    ~Routine() {
        if (h) h.destroy();
    }

    bool Valid() const { return static_cast<bool>(h); }
    // Routines cannot be rewound.
    [[noreturn]] void Reset() { throw NotSupportedException("A routine cannot be rewound."); }
    Handle Release() { return std::exchange(h, {}); }

private:
    explicit Routine(Handle handle) : h(handle) {}
    Handle h;
};

inline Routine::RoutineAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return {detail::StartNestedRoutine(id, std::move(nested)).Id(), id};
}

} // namespace engine
