#pragma once
// The arithmetic of the desktop window, apart from SDL so that tests can check it: how big a
// portrait window fits the display, and where a mouse point in the window lands on the game's screen.
#include "engine/math/Vector2.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class WindowLayout {
public:
    // The phone's screen that the game is laid out for.
    static constexpr PixelSize Design{1080, 1920};

    // The design size divided by the smallest whole number (1, 2, 3, ...) that makes it fit inside
    // `usable` (the display less its panels), so that a 1080 × 1920 phone becomes 540 × 960 on a
    // 1080p monitor and the picture keeps its proportions. Never smaller than an eighth.
    static PixelSize FitPortrait(PixelSize usable);

    // A mouse position in window pixels (origin top-left, y down) as a screen point (origin
    // bottom-left, y up) on a screen of the window's size; a pixel counts at its centre.
    static Vector2 WindowToScreen(float x, float y, PixelSize window);
};

} // namespace engine
