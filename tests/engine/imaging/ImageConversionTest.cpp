#include "engine/imaging/ImageConversion.h"

#include "support/EngineFixture.h"

#include <png.h>

#include <cstring>

using namespace engine;

namespace {

// A PNG written straight through libpng, top row first, so the tests do not check the codec against itself.
std::vector<uint8_t> WritePng(uint32_t width, uint32_t height, uint32_t format,
                              const std::vector<uint8_t>& topDown) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, topDown.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, topDown.data(), 0, nullptr));
    out.resize(size);
    return out;
}

std::vector<uint8_t> ReadRgbaTopDown(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    width = image.width;
    height = image.height;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

class ImageConversionTest : public testsupport::EngineTest {};

TEST_F(ImageConversionTest, TheTopRowOfTheImageIsTheTopRowOfTheTexture) {
    // 2 x 2: top row red and green, bottom row blue and half-transparent white.
    const std::vector<uint8_t> topDown{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    auto texture = ImageConversion::LoadImage(WritePng(2, 2, PNG_FORMAT_RGBA, topDown), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Revision(), 1) << "applied";
    const auto& pixels = texture->GetPixels32();
    EXPECT_EQ(pixels[0], (Color32{0, 0, 255, 255})) << "bottom-left";
    EXPECT_EQ(pixels[1], (Color32{255, 255, 255, 128}));
    EXPECT_EQ(pixels[2], (Color32{255, 0, 0, 255})) << "top-left";
    EXPECT_EQ(pixels[3], (Color32{0, 255, 0, 255}));

    uint32_t width = 0, height = 0;
    EXPECT_EQ(ReadRgbaTopDown(ImageConversion::EncodeToPNG(*texture), width, height), topDown);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
}

TEST_F(ImageConversionTest, GreyImagesComeOutOpaqueRgba) {
    std::string error;
    auto texture = ImageConversion::LoadImage(WritePng(3, 1, PNG_FORMAT_GRAY, {0, 128, 255}), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->GetPixels32(),
              (std::vector<Color32>{{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}));
}

TEST_F(ImageConversionTest, WhatIsNoDecodablePngIsRefusedWithAReason) {
    const std::vector<uint8_t> good = WritePng(2, 2, PNG_FORMAT_RGBA, std::vector<uint8_t>(16, 7));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a readable PNG image"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a readable PNG image"},
        {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, "JPEG images cannot be decoded"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size()) - 20),
         "the PNG image is damaged"},
        {"too wide",
         WritePng(ImageConversion::MaxSide + 1, 1, PNG_FORMAT_GRAY,
                  std::vector<uint8_t>(ImageConversion::MaxSide + 1, 0)),
         "a texture side must be 1 to 16384"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ImageConversion::LoadImage(c.bytes, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
