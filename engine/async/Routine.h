#pragma once
// Routines: coroutines hosted on a Behaviour that wait across frames. The first step runs inside
// StartRoutine; a routine ends when it returns, when it is stopped, or when its host's object is
// switched off or destroyed (disabling only the component does not end it). Ending a routine takes
// its pending wait out of the scheduler.
#include "engine/async/Awaiters.h"
#include "engine/core/Exceptions.h"

#include <coroutine>
#include <cstdint>
#include <exception>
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
// Starts a routine on the host of routine `parent`; returns its handle (empty when it finished at once).
RoutineHandle StartNestedRoutine(uint64_t parent, Routine routine);
// `w` is woken when routine `id` ends, at once when it is not running.
void WhenRoutineEnds(uint64_t id, Waiter w);

struct RoutineAwaiter {
    WaitingPromise* promise;
    uint64_t other;
    bool await_ready() const { return !RoutineHandle(other).IsRunning(); }
    void await_suspend(std::coroutine_handle<>) const noexcept { WhenRoutineEnds(other, promise->BeginWait()); }
    void await_resume() const { promise->EndWait(); }
};
} // namespace detail

class Routine {
public:
    struct promise_type : detail::AwaitTransforms {
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        using detail::AwaitTransforms::await_transform;
        detail::RoutineAwaiter await_transform(RoutineHandle other) { return {this, other.Id()}; }
        detail::RoutineAwaiter await_transform(Routine&& nested);
    };
    using Handle = std::coroutine_handle<promise_type>;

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

inline detail::RoutineAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return {this, detail::StartNestedRoutine(self.id, std::move(nested)).Id()};
}

} // namespace engine
