#pragma once
// The page the running game shows while a full-screen ad of the stand-in networks is on screen:
// the ad's kind and placement, how long a rewarded ad must be watched, and a close button. Only the
// game binary switches it on; tests and the driver close ads through the stand-ins.
#include <string>

namespace platform {

class PlaceholderAdPage {
public:
    static inline bool enabled = false;
    // Seconds a rewarded ad must be watched, shown on its page.
    static inline float watchSeconds = 5;

    static void Show(const std::string& kind, const std::string& placement);
    static void Hide();
    static bool IsShowing();
};

} // namespace platform
