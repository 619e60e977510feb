/*
 * Coroutines that alternate between a wait and a callback. They take the callback by value, so it
 * lives in the coroutine across the waits and the caller need not keep it. An empty callback is
 * skipped, but the waits still run.
 */
#include "studio/common/DelayCallMaster.h"

namespace Kelu::Common {

engine::Routine DelayCallMaster::WaitAndDoIE(float time, std::function<void()> OnComplete,
                                             bool isUsingUnscaleTime) {
    co_await engine::Delay{time, isUsingUnscaleTime};
    if (OnComplete) OnComplete();
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void(int)> action,
                                            bool isUsingUnscaleTime) {
    for (int counter = 0;; ++counter) {
        // Called before the wait, so the first call, with 0, has no delay.
        if (action) action(counter);
        co_await engine::Delay{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void()> action,
                                            bool isUsingUnscaleTime) {
    for (;;) {
        if (action) action();
        co_await engine::Delay{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                            bool isUsingUnscaleTime) {
    // With callTimes 3 and timeRate 2 the calls come at about 0, 2 and 4, and the routine ends at
    // about 6. A count of 0 or less ends it with no call and no wait.
    for (int counter = 0; counter < callTimes; ++counter) {
        if (action) action(counter);
        co_await engine::Delay{timeRate, isUsingUnscaleTime};
    }
}

engine::Routine DelayCallMaster::WaitForEndOfFrame(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame{};
    if (action) action();
}

engine::Routine DelayCallMaster::WaitForFrame(std::function<void()> action, int frame) {
    for (int passed = 0; passed < frame; ++passed)
        co_await engine::WaitForNextFrame{};
    if (action) action();
}

} // namespace Kelu::Common
