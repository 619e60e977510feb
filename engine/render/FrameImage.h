#pragma once
// A drawn picture of the screen or of a camera's target: 8-bit RGBA with straight alpha, rows from
// the top, as a window uploads it and a PNG stores it.
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct FrameImage {
    int width = 0;
    int height = 0;
    // width × height pixels, the top row first.
    std::vector<Color32> pixels;

    // A pixel in screen coordinates: x from the left, y from the bottom, as touches and Screen count.
    Color32 At(int x, int y) const { return pixels[static_cast<size_t>((height - 1 - y) * width + x)]; }
    // The picture as a texture (rows from the bottom), for PNG encoding and read-back.
    std::shared_ptr<Texture2D> ToTexture() const;
};

} // namespace engine
