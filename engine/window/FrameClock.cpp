/*
 * Runs two separate timelines on one supplied clock: the last reading, for frame deltas, and the
 * scheduled next start, for pacing.
 */
#include "engine/window/FrameClock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(std::function<Clock::time_point()> now_) : now(std::move(now_)) {
    last = now();
    nextFrame = last;
}

float FrameClock::Clamp(double seconds) { return Time::ClampFrameDelta(seconds); }

FrameClock::Clock::duration FrameClock::Period(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = DefaultFrameRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

float FrameClock::NextDelta() {
    Clock::time_point t = now();
    double seconds = std::chrono::duration<double>(t - last).count();
    last = t;
    return Clamp(seconds);
}

FrameClock::Clock::duration FrameClock::TimeToNextFrame(Clock::duration period) {
    Clock::time_point t = now();
    // Steps from the schedule rather than from the present, so small delays do not add up.
    nextFrame += period;
    // With a 16 ms period, 10 ms late keeps the schedule; 20 ms late restarts it at t.
    if (nextFrame < t - period) nextFrame = t;
    return nextFrame > t ? nextFrame - t : Clock::duration::zero();
}

} // namespace engine
