#include "engine/imaging/ImageConversion.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "texture pixels are handed to libpng as packed RGBA bytes");

bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// A texture's rows run from the bottom up and an image's from the top down; a negative stride makes
// libpng walk the rows the other way round.
png_int_32 BottomUpStride(int width) {
    return -static_cast<png_int_32>(width) * 4;
}

} // namespace

std::shared_ptr<Texture2D> ImageConversion::LoadImage(const std::vector<uint8_t>& bytes, std::string& error) {
    error.clear();
    if (IsJpeg(bytes)) {
        error = "JPEG images cannot be decoded; only PNG can";
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG image: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        error = "the PNG image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels; a texture side must be 1 to " + std::to_string(MaxSide);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), BottomUpStride(width), nullptr)) {
        error = std::string("the PNG image is damaged: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    const void* pixels = texture.GetPixels32().data();
    const png_int_32 stride = BottomUpStride(texture.Width());
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels, stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) return {};
    out.resize(size);
    return out;
}

} // namespace engine
