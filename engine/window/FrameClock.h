#pragma once
// The window's clock: a steady clock that measures each frame's delta and paces the loop to the
// game's frame rate. A stall (a dragged window, a breakpoint, a slow disk) is clamped to
// MaxDelta, so that it never becomes one giant step of game time.
#include "engine/core/Time.h"

#include <chrono>
#include <functional>

namespace engine {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float MaxDelta = Time::MaximumDeltaTime;
    // When the game has not set a frame rate (Application::TargetFrameRate() is -1).
    static constexpr int DefaultFrameRate = 60;

    // `now` stands in for the steady clock in tests.
    explicit FrameClock(std::function<Clock::time_point()> now = Clock::now);

    // Seconds since the last call (since construction the first time), clamped to [0, MaxDelta].
    float NextDelta();
    // How long the loop should wait so that frames start one frame period apart; 0 when late.
    // A loop that fell behind by more than a period starts counting afresh rather than rushing.
    Clock::duration TimeToNextFrame(Clock::duration period);

    static float Clamp(double seconds);
    // One frame at that rate; DefaultFrameRate for 0 or less.
    static Clock::duration Period(int framesPerSecond);

private:
    std::function<Clock::time_point()> now;
    Clock::time_point last;
    Clock::time_point nextFrame;
};

} // namespace engine
