#pragma once
// What every texture shares: its size, its filter mode and its pixels on the CPU, and a destroy that
// frees those pixels at the end of the frame. Texture2D and RenderTexture are the two kinds. A texture
// made from an image file may hold its pixels still encoded: they are decoded, on the main thread, the
// first time anything reads them.
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One RGBA pixel of 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(engine::Color c);
    engine::Color ToColor() const;
};

// How a GPU sampler would filter the texture. The CPU passes always read the nearest texel; the mode
// is kept for a later renderer.
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Object {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    FilterMode GetFilterMode() const { return filterMode; }
    void SetFilterMode(FilterMode mode) { filterMode = mode; }

    // True from the end of the frame in which Object::Destroy was called on the texture. From then on
    // its pixels are gone, and reading or writing them throws NullReferenceException.
    bool IsDestroyed() const { return destroyed; }

    // The texel at a pixel, clamped to the edges; a texture without storage reads transparent black.
    Color32 TexelAt(int x, int y) const;

    // Fills `texels` with Width() x Height() texels, rows from the bottom, or returns false and says
    // why in `error`.
    using TexelDecoder = std::function<bool(std::vector<Color32>& texels, std::string& error)>;

protected:
    Texture(int width, int height);

    // Row by row from the bottom-left pixel; empty while the texture has no storage. Pending texels are
    // decoded first.
    const std::vector<Color32>& Texels() const;
    std::vector<Color32>& MutableTexels();
    bool HasTexels() const { return !texels.empty() || pendingDecode; }
    // Storage of Width() x Height() texels, every one transparent black.
    void AllocateTexels();
    void FreeTexels();
    // The texels come from `decode` when they are first read. A decode that fails is logged once, naming
    // the texture, and leaves it transparent black.
    void DecodeTexelsOnFirstRead(TexelDecoder decode);

    void RequestDestroy() override;

private:
    friend class Graphics;
    friend class FrameRenderer;
    friend class TextureSurfaces;
    friend class TextureDestroyer;
    void FinishDestroy();
    void DecodePending() const;

    int width;
    int height;
    FilterMode filterMode = FilterMode::Bilinear;
    // Filled in by the first read while a decoder is pending, so a const read may fill them.
    mutable std::vector<Color32> texels;
    mutable TexelDecoder pendingDecode;
    bool destroyed = false;
};

} // namespace engine
