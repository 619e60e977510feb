#include "studio/common/Timer.h"

namespace Kelu::Common {

Timer::Timer(engine::Behaviour* host_) : host(host_) {}

Timer::~Timer() {
    if (routine && host) host->StopRoutine(routine);
}

void Timer::Start(int _time, bool isUsingUnScaleTime) {
    Stop(false);
    if (host) routine = host->StartRoutine(CountDown(_time, isUsingUnScaleTime));
}

void Timer::Stop(bool callDone) {
    currentTime = 0;
    IsRunning = false;
    if (routine && host) host->StopRoutine(routine);
    routine = {};
    if (callDone && OnDone) OnDone();
}

engine::Routine Timer::WaitOneSecond(bool realTime) {
    if (realTime)
        co_await engine::WaitForSecondsRealtime{1.0f};
    else
        co_await engine::WaitForSeconds{1.0f};
}

engine::Routine Timer::CountDown(int time, bool realTime) {
    PauseClock = false;
    IsRunning = true;
    if (OnStart) OnStart();
    currentTime = time;
    if (OnTimeChange) OnTimeChange(currentTime);
    while (currentTime > 0) {
        co_await WaitOneSecond(realTime);
        if (PauseClock) {
            co_await engine::WaitUntil([this] { return !PauseClock; });
            co_await WaitOneSecond(realTime);
        }
        --currentTime;
        if (OnTimeChange) OnTimeChange(currentTime);
    }
    IsRunning = false;
    if (OnDone) OnDone();
}

} // namespace Kelu::Common
