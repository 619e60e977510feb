#pragma once
// A whole-second countdown run as a routine on a host component, with start, change, pause and done
// notifications. The countdown ends without OnDone when the host's object is switched off or
// destroyed, and when the timer itself goes.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace Kelu::Common {

class Timer {
public:
    explicit Timer(engine::Behaviour* host);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> OnStart;
    // The seconds left: at the start and after every counted second.
    std::function<void(int)> OnTimeChange;
    std::function<void()> OnDone;
    // While true the countdown holds; the second it interrupted is counted again in full afterwards.
    bool PauseClock = false;
    bool IsRunning = false;

    // Restarts: a running countdown stops without OnDone first.
    void Start(int _time, bool isUsingUnScaleTime);
    void Stop(bool callDone = false);
    int CurrentTime() const { return currentTime; }

private:
    engine::Routine CountDown(int time, bool realTime);
    static engine::Routine WaitOneSecond(bool realTime);

    engine::Ref<engine::Behaviour> host;
    engine::RoutineHandle routine;
    int currentTime = 0;
};

} // namespace Kelu::Common
