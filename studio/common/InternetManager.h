#pragma once
// Whether the device can reach a network, and a wait until it can.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include <functional>

namespace Kelu::Common {

class InternetManager {
public:
    // Reachable by carrier data or by a local network.
    static bool IsInternetAvailable();
    // Starts on host a routine that waits until the network is reachable (tested once a frame), then
    // calls callback when it is set.
    static engine::RoutineHandle WaitInternet(engine::Behaviour& host, std::function<void()> callback);
    static engine::Routine IEWaitInternet(std::function<void()> callback);
};

} // namespace Kelu::Common
