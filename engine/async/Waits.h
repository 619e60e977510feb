#pragma once
// What a routine or a task can wait for. In a routine the wait belongs to its host; in a task it
// runs on the frame loop's update phase. A wait resumes in the first frame at or past its end, and
// a wait of 0 resumes in the next frame.
#include <functional>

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
// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

} // namespace engine
