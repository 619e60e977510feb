#pragma once
// The picture the window shows: the current frame at the screen's size, 8-bit RGBA, rows from the
// top. It comes from the one drawing path, so the window shows what a screenshot holds.
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

struct WindowFrame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Draws the current frame of every loaded scene at Screen::Width × Height.
WindowFrame DrawWindowFrame();

} // namespace engine
