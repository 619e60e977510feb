#pragma once
// The page the running game shows while a full-screen ad of the stand-in networks is on screen:
// the ad's kind and placement, the seconds a rewarded ad has still to be watched, and a close
// button. Only the game binary switches it on and says what closing does; tests close ads through
// the stand-ins, as the driver's `ads close` does.
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

namespace platform {

class PlaceholderAdPage {
public:
    static inline bool enabled = false;
    // Seconds a rewarded ad must be watched, counted down on its page.
    static inline float watchSeconds = 5;
    // What the close button does (the app closes the stand-in's ad).
    static inline std::function<void()> onClose;

    static void Show(const std::string& kind, const std::string& placement);
    static void Hide();
    static bool IsShowing();
    // The countdown after real time has passed (the app is paused while the page shows, so the page
    // is not part of the game's frame).
    static void Refresh();
    // A tap at a screen point while the app is paused: the close button closes. True when it hit it.
    static bool Tap(engine::Vector2 screenPoint);
};

} // namespace platform
