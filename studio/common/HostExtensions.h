#pragma once
// A delayed call run as a routine on a host component: it ends with the host's scene object.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include <functional>

class HostExtensions {
public:
    // Waits duration seconds, in real time when ignoreTimeScale, then calls callBack when it is set.
    static engine::RoutineHandle DelayCall(engine::Behaviour& host, float duration,
                                           std::function<void()> callBack, bool ignoreTimeScale = true);
};
