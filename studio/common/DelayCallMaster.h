#pragma once
// Routines that wait across frames and then call: once after a time, repeatedly, at the end of the
// frame or after some frames. Start the result on a host; it stops with the host's scene object.
#include "engine/async/Routine.h"

#include <functional>

namespace Kelu::Common {

class DelayCallMaster {
public:
    // The flag isUsingUnscaleTime counts real time instead of game time, which stands still at time scale 0.
    static engine::Routine WaitAndDoIE(float time, std::function<void()> OnComplete,
                                       bool isUsingUnscaleTime = false);
    // Endless: call, then wait; the int form passes 0, 1, 2, ...
    static engine::Routine RepeatCall(float timeRate, std::function<void(int)> action,
                                      bool isUsingUnscaleTime = false);
    static engine::Routine RepeatCall(float timeRate, std::function<void()> action,
                                      bool isUsingUnscaleTime = false);
    // callTimes calls, each followed by a wait; the routine ends after the last wait.
    static engine::Routine RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                      bool isUsingUnscaleTime = false);
    // After the current frame has been drawn.
    static engine::Routine WaitForEndOfFrame(std::function<void()> action);
    // frame 0 or less calls inside the start call; 1 calls in the next frame.
    static engine::Routine WaitForFrame(std::function<void()> action, int frame = 1);
};

} // namespace Kelu::Common
