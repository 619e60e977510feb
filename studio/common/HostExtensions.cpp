/*
 * Hands the wait and the callback to DelayCallMaster's routine and starts it on the host, whose
 * handle the caller receives.
 */
#include "studio/common/HostExtensions.h"

#include "studio/common/DelayCallMaster.h"

engine::RoutineHandle HostExtensions::DelayCall(engine::Behaviour& host, float duration,
                                                std::function<void()> callBack, bool ignoreTimeScale) {
    return host.StartRoutine(
        Kelu::Common::DelayCallMaster::WaitAndDoIE(duration, std::move(callBack), ignoreTimeScale));
}
