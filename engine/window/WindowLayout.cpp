/*
 * Picks a whole-number division of the design size for the window and flips mouse points into
 * screen space.
 */
#include "engine/window/WindowLayout.h"

namespace engine {

PixelSize WindowLayout::FitPortrait(PixelSize usable) {
    constexpr int MaxDivisor = 8;
    int divisor = 1;
    while (divisor < MaxDivisor &&
           (Design.width / divisor > usable.width || Design.height / divisor > usable.height))
        ++divisor;
    return {Design.width / divisor, Design.height / divisor};
}

// In a window 960 high, y = 0 gives 959.5 and y = 959 gives 0.5.
Vector2 WindowLayout::WindowToScreen(float x, float y, PixelSize window) {
    return {x + 0.5f, static_cast<float>(window.height) - y - 0.5f};
}

} // namespace engine
