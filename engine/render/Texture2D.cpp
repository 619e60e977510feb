/*
 * Gives games pixel access to a texture, converting between float colours and the 8-bit texels the
 * base class stores. Writes change only the CPU texels; the revision counter that Apply advances
 * tells drawing that its copy is out of date. ReadPixels brings in pixels from the active render
 * texture, clipped to both textures.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    AllocateTexels();
}

std::shared_ptr<Texture2D> Texture2D::DecodedOnFirstRead(int width, int height, TexelDecoder decode) {
    // The tagged constructor allocates nothing, and being private it needs a plain new, as
    // make_shared could not reach it.
    std::shared_ptr<Texture2D> texture(new Texture2D(width, height, Undecoded{}));
    texture->DecodeTexelsOnFirstRead(std::move(decode));
    texture->Apply();
    return texture;
}

engine::Color Texture2D::GetPixel(int x, int y) const {
    return TexelAt(x, y).ToColor();
}

void Texture2D::SetPixel(int x, int y, engine::Color color) {
    // Fetched before the bounds check, so a destroyed texture throws even for coordinates outside
    // it.
    std::vector<Color32>& pixels = MutableTexels();
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)] =
        Color32::From(color);
}

std::vector<engine::Color> Texture2D::GetPixels() const {
    const std::vector<Color32>& pixels = Texels();
    std::vector<engine::Color> out;
    out.reserve(pixels.size());
    for (const Color32& p : pixels)
        out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<engine::Color>& colors) {
    // Pending pixels are decoded even though all are about to be replaced, because the length
    // check compares with the filled buffer.
    std::vector<Color32>& pixels = MutableTexels();
    if (colors.size() != pixels.size())
        throw ArgumentException("SetPixels needs exactly one colour per pixel of the texture.");
    for (size_t i = 0; i < colors.size(); ++i)
        pixels[i] = Color32::From(colors[i]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    std::vector<Color32>& pixels = MutableTexels();
    if (colors.size() != pixels.size())
        throw ArgumentException("SetPixels32 needs exactly one colour per pixel of the texture.");
    pixels = colors;
}

void Texture2D::ReadPixels(engine::Rect source, int destX, int destY) {
    std::shared_ptr<RenderTexture> active = RenderTexture::Active();
    if (!active) {
        Debug::LogError("ReadPixels: there is no active render texture to read from.");
        return;
    }
    std::vector<Color32>& pixels = MutableTexels();
    const int srcX = Mathf::RoundToInt(source.x), srcY = Mathf::RoundToInt(source.y);
    // Clip the copy to the part that lies inside both textures.
    const int fromX = std::max({0, -srcX, -destX});
    const int fromY = std::max({0, -srcY, -destY});
    // With srcX = 10, a width of 8 and an active texture 16 wide, only 16 - 10 = 6 columns remain.
    // An end at or below the start copies nothing.
    const int toX = std::min({Mathf::RoundToInt(source.width), active->Width() - srcX, Width() - destX});
    const int toY = std::min({Mathf::RoundToInt(source.height), active->Height() - srcY, Height() - destY});
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
            pixels[static_cast<size_t>(destY + y) * static_cast<size_t>(Width()) +
                   static_cast<size_t>(destX + x)] = active->TexelAt(srcX + x, srcY + y);
}

} // namespace engine
