#pragma once
// A texture whose pixels the game sets and reads: what a sprite, a raw image or a brush tip shows. A
// later renderer uploads it again whenever its revision moves on.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D : public Texture {
public:
    // Every pixel starts transparent black. A size below 1 throws ArgumentException.
    Texture2D(int width, int height);
    // A texture of that size, applied, whose pixels `decode` gives the first time anything reads them
    // (drawing, GetPixel, GetPixels32, TexelAt, encoding); see Texture::DecodeTexelsOnFirstRead.
    static std::shared_ptr<Texture2D> DecodedOnFirstRead(int width, int height, TexelDecoder decode);

    // Coordinates are clamped to the edges, as a sampler with clamp wrapping reads them.
    engine::Color GetPixel(int x, int y) const;
    // Outside the texture nothing happens.
    void SetPixel(int x, int y, engine::Color color);
    // Row by row from the bottom-left pixel; a list of the wrong length throws ArgumentException.
    std::vector<engine::Color> GetPixels() const;
    void SetPixels(const std::vector<engine::Color>& colors);
    const std::vector<Color32>& GetPixels32() const { return Texels(); }
    void SetPixels32(const std::vector<Color32>& colors);

    // Copies the pixels of `source` (in pixels from the bottom-left) of the active render texture to
    // this texture, with the source's bottom-left pixel landing at (destX, destY). Pixels that fall
    // outside either texture are skipped. Without an active render texture there is nothing to read
    // (headless there is no screen): an error is logged and the texture stays as it was. Like SetPixels,
    // it needs Apply before the pixels are drawn.
    void ReadPixels(engine::Rect source, int destX, int destY);

    // Hands the pixels set so far to drawing.
    void Apply() { ++revision; }
    int Revision() const { return revision; }

private:
    struct Undecoded {};
    Texture2D(int width, int height, Undecoded) : Texture(width, height) {}

    int revision = 0;
};

} // namespace engine
