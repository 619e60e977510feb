#pragma once
// The answer to every interstitial request.
#include <cstdint>

namespace platform {

enum class InterAdCloseReason : int32_t {
    None = 0,          // ads are switched off
    Unloaded = 1,      // no interstitial of either network is ready
    Interval = 2,      // one is ready, but the interstitial lock is still on
    ShowFailed = 3,    // it was asked to show and failed to display
    ShowSucceeded = 4, // it was shown and has been closed
};

const char* ToText(InterAdCloseReason reason);

} // namespace platform
