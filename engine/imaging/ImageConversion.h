#pragma once
// Image files to textures and back: what a downloaded picture, a saved photo and a sprite turned into
// bytes go through. PNG both ways; JPEG is decoded only.
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ImageConversion {
public:
    // The largest width or height a texture may have; bigger images are refused rather than allocated.
    static constexpr int MaxSide = 16384;

    // A new texture the size of the image, applied, with the image's top row as the texture's top row.
    // Every PNG kind (palette, grey, 16-bit, interlaced, with or without alpha) and every colour or
    // grey JPEG (baseline or progressive) comes out as 8-bit RGBA; JPEG pixels are opaque. Empty with
    // `error` set when the bytes are no image this reader can decode, including a file that ends early.
    static std::shared_ptr<Texture2D> LoadImage(const std::vector<uint8_t>& bytes, std::string& error);
    // The same texture, but only the image's header is read now, so that art that is named but never
    // drawn costs no decoding: bytes that are no PNG or JPEG, or whose size is refused, fail here as
    // above; the pixels are decoded the first time anything reads them. A damaged body (a file cut short,
    // a broken checksum) then logs one error and the texture reads transparent black.
    static std::shared_ptr<Texture2D> LoadImageOnFirstRead(std::vector<uint8_t> bytes, std::string& error);

    // The texture's pixels as an 8-bit RGBA PNG.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
};

} // namespace engine
