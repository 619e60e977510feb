#pragma once
// What a routine or a task can wait for. In a routine the wait belongs to its host; in a task it
// runs on the frame loop's update phase. A wait resumes in the first frame at or past its end, and
// a wait of 0 resumes in the next frame.
#include <functional>
#include <type_traits>
#include <utility>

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

// Checked once per frame, from the next frame on, while its waiter waits. The wait owns its
// condition, so a condition may be written in place and capture what it needs by value.
struct WaitUntil {
    template <typename F>
        requires(std::is_invocable_r_v<bool, std::remove_cvref_t<F>&> &&
                 !std::is_same_v<std::remove_cvref_t<F>, WaitUntil>)
    WaitUntil(F&& f) : condition(std::forward<F>(f)) {}
    std::function<bool()> condition;
};

// Waits while the condition holds; the same rules as WaitUntil.
struct WaitWhile {
    template <typename F>
        requires(std::is_invocable_r_v<bool, std::remove_cvref_t<F>&> &&
                 !std::is_same_v<std::remove_cvref_t<F>, WaitWhile>)
    WaitWhile(F&& f) : condition(std::forward<F>(f)) {}
    std::function<bool()> condition;
};

} // namespace engine
