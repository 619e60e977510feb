#pragma once
// Textures kept on the CPU: what a sprite, a raw image or a brush reads and writes. A later
// renderer uploads a texture again whenever its revision moves on.
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

// One RGBA pixel of 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(engine::Color c);
    engine::Color ToColor() const;
};

// What a raw image can show: a 2D texture now, a render target later.
class Texture : public Object {
public:
    int Width() const { return width; }
    int Height() const { return height; }

protected:
    Texture(int width, int height);

private:
    int width;
    int height;
};

class Texture2D : public Texture {
public:
    // Every pixel starts transparent black. A size below 1 throws ArgumentException.
    Texture2D(int width, int height);

    // Coordinates are clamped to the edges, as a sampler with clamp wrapping reads them.
    engine::Color GetPixel(int x, int y) const;
    // Outside the texture nothing happens.
    void SetPixel(int x, int y, engine::Color color);
    // Row by row from the bottom-left pixel; a list of the wrong length throws ArgumentException.
    std::vector<engine::Color> GetPixels() const;
    void SetPixels(const std::vector<engine::Color>& colors);
    const std::vector<Color32>& GetPixels32() const { return pixels; }
    void SetPixels32(const std::vector<Color32>& colors);

    // Hands the pixels set so far to drawing.
    void Apply() { ++revision; }
    int Revision() const { return revision; }

private:
    std::vector<Color32> pixels;
    int revision = 0;
};

} // namespace engine
