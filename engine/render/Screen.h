#pragma once
// The device screen: pixel size, dots per inch and the safe area clear of notches and rounded
// corners. Headless it is a portrait phone; tests and the window set it.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // In pixels from the bottom-left corner. The whole screen until someone sets one.
    static engine::Rect SafeArea();

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(engine::Rect area);

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 420.0f;
};

} // namespace engine
