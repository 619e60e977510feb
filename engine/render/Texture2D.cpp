#include "engine/render/Texture2D.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
} // namespace

Color32 Color32::From(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

engine::Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture::Texture(int width_, int height_) : width(width_), height(height_) {
    if (width_ < 1 || height_ < 1)
        throw ArgumentException("A texture needs a width and height of at least 1.");
}

Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

engine::Color Texture2D::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, Width() - 1);
    y = Mathf::Clamp(y, 0, Height() - 1);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)].ToColor();
}

void Texture2D::SetPixel(int x, int y, engine::Color color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)] =
        Color32::From(color);
}

std::vector<engine::Color> Texture2D::GetPixels() const {
    std::vector<engine::Color> out;
    out.reserve(pixels.size());
    for (const Color32& p : pixels)
        out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<engine::Color>& colors) {
    if (colors.size() != pixels.size())
        throw ArgumentException("SetPixels needs exactly one colour per pixel of the texture.");
    for (size_t i = 0; i < colors.size(); ++i)
        pixels[i] = Color32::From(colors[i]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels.size())
        throw ArgumentException("SetPixels32 needs exactly one colour per pixel of the texture.");
    pixels = colors;
}

} // namespace engine
