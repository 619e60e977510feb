#pragma once
// What a routine or a task can wait for. In a routine the wait belongs to its host; in a task it
// runs on the frame loop's update phase. A wait resumes in the first frame at or past its end, and
// a wait of 0 resumes in the next frame.
#include <functional>
#include <type_traits>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// Game or real time, for code that chooses the clock with a flag.
struct Delay {
    float seconds;
    bool realTime = false;
};
struct WaitForNextFrame {};
// After the frame has been drawn.
struct WaitForEndOfFrame {};
// Checked once per frame, from the next frame on. The condition is copied when the wait begins.
//
// The wait only refers to its condition: g++ 12 destroys a lambda or an aggregate that lives as a
// temporary inside a co_await expression twice, so a condition that owns resources must be a named
// variable (`auto ready = [p] { ... }; co_await WaitUntil(ready);`). A condition that owns nothing
// (a lambda capturing only by reference or `this`) may be written in place.
class WaitUntil {
public:
    template <typename F>
        requires(std::is_invocable_r_v<bool, const std::remove_cvref_t<F>&> &&
                 !std::is_same_v<std::remove_cvref_t<F>, WaitUntil>)
    WaitUntil(F&& condition) : target(&condition), copy(&CopyAs<std::remove_cvref_t<F>>) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "name the condition before awaiting it: a temporary that owns resources is destroyed twice");
    }
    std::function<bool()> Condition() const { return copy(target); }

private:
    template <typename F>
    static std::function<bool()> CopyAs(const void* f) {
        return std::function<bool()>(*static_cast<const F*>(f));
    }
    const void* target;
    std::function<bool()> (*copy)(const void*);
};

// Waits while the condition holds; the same rules as WaitUntil.
class WaitWhile {
public:
    template <typename F>
        requires(std::is_invocable_r_v<bool, const std::remove_cvref_t<F>&> &&
                 !std::is_same_v<std::remove_cvref_t<F>, WaitWhile>)
    WaitWhile(F&& condition) : until(std::forward<F>(condition)) {}
    std::function<bool()> Condition() const {
        return [inner = until.Condition()] { return !inner(); };
    }

private:
    WaitUntil until;
};

} // namespace engine
