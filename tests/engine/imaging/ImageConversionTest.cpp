/*
 * Checks that PNG and JPEG bytes turn into textures, and textures back into PNG, with the right
 * pixels, row order and error texts. The helpers take and give rows from the top down, while
 * GetPixels32 starts at the bottom row, so expected values are written in one order and read in
 * the other. Two ways of loading are compared: LoadImage decodes at once and refuses damaged
 * input, while LoadImageOnFirstRead checks the header, hands out a texture and leaves the pixels
 * to the first read, write or draw. With the second way, damage past the header shows up in the
 * log and not as a refused load.
 */
#include "engine/imaging/ImageConversion.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureSurfaces.h"
#include "support/EngineFixture.h"
#include "support/JpegWriter.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <cstring>

using namespace engine;
using testsupport::WriteJpeg;

namespace {

// A PNG written straight through libpng, top row first, so the tests do not check the codec against itself.
std::vector<uint8_t> WritePng(uint32_t width, uint32_t height, uint32_t format,
                              const std::vector<uint8_t>& topDown) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified interface expects the structure to be zeroed first and the version set
    // after that; a stray opaque pointer or another version makes its calls fail.
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    // A sizing pass: this macro takes image and size themselves, not their addresses, and runs the
    // writer without a buffer, so size receives the number of bytes the PNG needs. The 0 after the
    // pixels is the row stride, which makes libpng assume tightly packed rows, the first one on
    // top.
    png_image_write_get_memory_size(image, size, 0, topDown.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, topDown.data(), 0, nullptr));
    // The write stores in size the bytes it really used, so the vector ends where the PNG ends.
    // Tests that cut or change bytes counted from the end depend on this.
    out.resize(size);
    return out;
}

// Decodes through libpng directly and not through LoadImage, so a row flip done wrongly in the
// same way by the engine's reader and writer cannot cancel out unseen. The width and height are
// outputs.
std::vector<uint8_t> ReadRgbaTopDown(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set between the two read calls: the first fills in the file's own format, and the new value
    // makes the second convert to four bytes a pixel. PNG_IMAGE_SIZE depends on it too, so 2 x 2
    // pixels give 16 bytes.
    image.format = PNG_FORMAT_RGBA;
    width = image.width;
    height = image.height;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

// 16 x 16 colour: the top half red, the bottom half blue.
std::vector<uint8_t> RedOverBlueJpeg() {
    // Three bytes a pixel, 768 in all: rows 0 to 7 hold 255, 0, 0 and rows 8 to 15 hold 0, 0, 255.
    // An image that looked the same both ways up would let a missing flip pass.
    std::vector<uint8_t> topDown;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            topDown.insert(topDown.end(), {uint8_t(y < 8 ? 255 : 0), 0, uint8_t(y < 8 ? 0 : 255)});
    return WriteJpeg(16, 16, true, topDown);
}

// Allows for loss in the three colours but not in alpha: JPEG stores none, so the decoder fills it
// in and it must match exactly.
void ExpectNear(Color32 actual, Color32 expected, const char* where) {
    constexpr int Tolerance = 6; // JPEG is lossy even at full quality
    EXPECT_NEAR(actual.r, expected.r, Tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, Tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, Tolerance) << where;
    EXPECT_EQ(actual.a, expected.a) << where;
}

class ImageConversionTest : public testsupport::EngineTest {};

// The four pixels all differ, so a swap of rows or columns changes the result. Pixel (x, y) lies
// at y * width + x with y counted from the bottom: blue, first in the lower row, comes out at 0,
// and red, first in the upper row, at 1 * 2 + 0 = 2.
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
    // Encoding flips the rows back, so the round trip must give the input bytes exactly, the alpha
    // of 128 included.
    EXPECT_EQ(ReadRgbaTopDown(ImageConversion::EncodeToPNG(*texture), width, height), topDown);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
}

// One byte a pixel goes in and four come out: the grey value fills r, g and b, and alpha becomes
// 255.
TEST_F(ImageConversionTest, GreyImagesComeOutOpaqueRgba) {
    std::string error;
    auto texture = ImageConversion::LoadImage(WritePng(3, 1, PNG_FORMAT_GRAY, {0, 128, 255}), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->GetPixels32(),
              (std::vector<Color32>{{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}));
}

TEST_F(ImageConversionTest, JpegImagesDecodeOpaqueWithTheTopRowOnTop) {
    std::string error;
    auto texture = ImageConversion::LoadImage(RedOverBlueJpeg(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 16);
    EXPECT_EQ(texture->Revision(), 1) << "applied";
    const auto& pixels = texture->GetPixels32();
    // Both corners lie in the outermost rows, well away from the colour change in the middle,
    // where JPEG blurs most. Index 16 * 16 - 1 = 255 is the last column of the top row.
    ExpectNear(pixels[0], {0, 0, 255, 255}, "bottom-left");
    ExpectNear(pixels[16 * 16 - 1], {255, 0, 0, 255}, "top-right");

    // A JPEG with a single grey channel, so 64 bytes make 8 x 8 pixels. Index 27 is 3 * 8 + 3, a
    // pixel inside the image.
    auto grey = ImageConversion::LoadImage(WriteJpeg(8, 8, false, std::vector<uint8_t>(64, 128)), error);
    ASSERT_TRUE(grey) << error;
    ExpectNear(grey->GetPixels32()[27], {128, 128, 128, 255}, "grey");
}

TEST_F(ImageConversionTest, WhatIsNoDecodableImageIsRefusedWithAReason) {
    const std::vector<uint8_t> good = WritePng(2, 2, PNG_FORMAT_RGBA, std::vector<uint8_t>(16, 7));
    // Varied bytes compress badly, so much of this JPEG is image data and its first half still
    // holds the whole header. The cut case below thus fails in the body, with another text than a
    // file that stops within its header.
    std::vector<uint8_t> noisy(64 * 64 * 3);
    for (size_t i = 0; i < noisy.size(); ++i)
        noisy[i] = static_cast<uint8_t>(i * 7919 % 251);
    const std::vector<uint8_t> jpeg = WriteJpeg(64, 64, true, noisy);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The wording depends on the first bytes: input that starts with FF D8, the JPEG start marker,
    // is reported as JPEG, and the empty and text inputs as PNG. The images that are too wide are
    // complete files of 16385 x 1 pixels, one over the limit. Cutting 20 bytes from the PNG
    // removes its closing chunk of 12 bytes and the end of the image data with its checksum.
    const Case cases[] = {
        {"empty", {}, "not a readable PNG image"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a readable PNG image"},
        {"jpeg header only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, "not a readable JPEG image"},
        {"jpeg cut short",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size()) / 2),
         "the JPEG image is damaged: Premature end of JPEG file"},
        {"jpeg too wide",
         WriteJpeg(ImageConversion::MaxSide + 1, 1, false,
                   std::vector<uint8_t>(ImageConversion::MaxSide + 1, 0)),
         "the JPEG image is 16385 x 1 pixels; a texture side must be 1 to 16384"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size()) - 20),
         "the PNG image is damaged"},
        {"too wide",
         WritePng(ImageConversion::MaxSide + 1, 1, PNG_FORMAT_GRAY,
                  std::vector<uint8_t>(ImageConversion::MaxSide + 1, 0)),
         "a texture side must be 1 to 16384"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a text left by the case before cannot satisfy the search.
        std::string error;
        EXPECT_EQ(ImageConversion::LoadImage(c.bytes, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// Art loaded for first read must be, once read, the texture an eager load makes: read, written to,
// drawn and encoded.
TEST_F(ImageConversionTest, AnImageDecodedOnFirstReadIsTheImageLoadedAtOnce) {
    const std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"rgba png", WritePng(2, 2, PNG_FORMAT_RGBA, rgba)},
        {"grey png", WritePng(3, 1, PNG_FORMAT_GRAY, {0, 128, 255})},
        {"jpeg", RedOverBlueJpeg()},
    };
    for (const auto& c : cases) {
        std::string error;
        auto eager = ImageConversion::LoadImage(c.bytes, error);
        ASSERT_TRUE(eager) << c.name << ": " << error;
        auto lazy = ImageConversion::LoadImageOnFirstRead(c.bytes, error);
        ASSERT_TRUE(lazy) << c.name << ": " << error;
        EXPECT_EQ(error, "") << c.name;
        // Size and revision are asked for before any pixel is, so they must be right without a
        // decode. The encoding further down is the first read of these pixels.
        EXPECT_EQ(lazy->Width(), eager->Width()) << c.name;
        EXPECT_EQ(lazy->Height(), eager->Height()) << c.name;
        EXPECT_EQ(lazy->Revision(), 1) << c.name << ": applied";
        EXPECT_EQ(ImageConversion::EncodeToPNG(*lazy), ImageConversion::EncodeToPNG(*eager)) << c.name;

        // A second texture, since the encoding has already read the first one: here drawing is the
        // first access and must bring about the decode by itself.
        auto drawn = ImageConversion::LoadImageOnFirstRead(c.bytes, error);
        cairo_surface_t* surface = TextureSurfaces::Get(drawn, Color::white());
        ASSERT_NE(surface, nullptr) << c.name << ": a texture waiting for its decode is drawn";
        std::vector<Color32> shown, expected;
        TextureSurfaces::ReadTopDown(surface, shown);
        TextureSurfaces::ReadTopDown(TextureSurfaces::Get(eager, Color::white()), expected);
        EXPECT_EQ(shown, expected) << c.name;

        // Here a write comes first, and the image must be decoded before the pixel is stored. A
        // later decode would overwrite the green, and without one the neighbour at (1, 0) would
        // not match.
        auto written = ImageConversion::LoadImageOnFirstRead(c.bytes, error);
        written->SetPixel(0, 0, Color{0, 1, 0, 1});
        EXPECT_EQ(written->TexelAt(0, 0), (Color32{0, 255, 0, 255})) << c.name;
        EXPECT_EQ(written->TexelAt(1, 0), eager->TexelAt(1, 0)) << c.name << ": the rest is the image";
    }
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0);
}

// These inputs can be refused from their first bytes and header, so the deferred load must return
// null as well, with the very text of the immediate one. Damage in the body is left out, as the
// two ways differ there.
TEST_F(ImageConversionTest, WhatIsNoImageIsRefusedBeforeItsFirstReadAsAtOnce) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"jpeg header only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}},
        {"too wide", WritePng(ImageConversion::MaxSide + 1, 1, PNG_FORMAT_GRAY,
                              std::vector<uint8_t>(ImageConversion::MaxSide + 1, 0))},
    };
    for (const auto& c : cases) {
        std::string atOnce, onFirstRead;
        EXPECT_EQ(ImageConversion::LoadImage(c.bytes, atOnce), nullptr) << c.name;
        EXPECT_EQ(ImageConversion::LoadImageOnFirstRead(c.bytes, onFirstRead), nullptr) << c.name;
        EXPECT_EQ(onFirstRead, atOnce) << c.name;
    }
}

// A body that breaks past the header is found at the first read: the texture keeps its size, reads
// transparent black, and says so once.
TEST_F(ImageConversionTest, AnImageWhoseBodyIsDamagedReadsTransparentBlackAndIsLoggedOnce) {
    // 4096 bytes fill 32 x 32 RGBA pixels, and the JPEG takes the first 3072 as RGB. The spread of
    // values keeps the files large enough that half of one still holds the header, without which
    // no texture would be handed out.
    std::vector<uint8_t> topDown(32 * 32 * 4);
    for (size_t i = 0; i < topDown.size(); ++i)
        topDown[i] = static_cast<uint8_t>(i * 7919 % 251);
    const std::vector<uint8_t> png = WritePng(32, 32, PNG_FORMAT_RGBA, topDown);
    std::vector<uint8_t> badChecksum = png;
    // XOR with a value other than 0 is sure to change the byte, so the checksum no longer fits
    // although the file keeps its length.
    badChecksum[badChecksum.size() - 20] ^= 0x55; // inside the image data, before its checksum
    const std::vector<uint8_t> jpeg =
        WriteJpeg(32, 32, true, std::vector<uint8_t>(topDown.begin(), topDown.begin() + 32 * 32 * 3));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // Stands for the height too: the images are square, so width * width gives the 1024 pixels
        // expected below.
        int width;
        const char* reason;
    } cases[] = {
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size()) / 2),
         32, "the PNG image is damaged"},
        {"png data changed", badChecksum, 32, "the PNG image is damaged"},
        {"jpeg cut short",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size()) / 2), 32,
         "the JPEG image is damaged: Premature end of JPEG file"},
    };
    for (const auto& c : cases) {
        // Clears what the case before has logged, so the counts of 0 and 1 belong to this texture.
        Debug::Reset();
        std::string error;
        auto texture = ImageConversion::LoadImageOnFirstRead(c.bytes, error);
        ASSERT_TRUE(texture) << c.name << ": " << error;
        // Has to come before the first read, because the message logged there quotes the name.
        texture->SetName(c.name);
        EXPECT_EQ(texture->Width(), c.width) << c.name;
        EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0) << c.name << ": nothing is decoded before a read";
        // The first read, which tries the decode and logs the failure. GetPixels32 and the drawing
        // after it must find the cleared pixels without logging again.
        EXPECT_EQ(texture->TexelAt(3, 3), Color32{}) << c.name;
        EXPECT_EQ(texture->GetPixels32(), std::vector<Color32>(static_cast<size_t>(c.width * c.width)))
            << c.name;
        EXPECT_NE(TextureSurfaces::Get(texture, Color::white()), nullptr) << c.name << ": drawn as nothing";
        EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 1) << c.name;
        const std::string expected =
            std::string("The texture \"") + c.name + "\" does not decode: " + c.reason;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, expected)) << c.name;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "it reads as transparent black")) << c.name;
    }
}

// The last 20 bytes are missing, so a decode would fail and log; the count of 0 at the end shows
// that none was tried.
TEST_F(ImageConversionTest, ATextureDestroyedBeforeItsFirstReadIsGoneWithoutADecode) {
    std::string error;
    std::vector<uint8_t> png = WritePng(2, 2, PNG_FORMAT_RGBA, std::vector<uint8_t>(16, 7));
    auto texture =
        ImageConversion::LoadImageOnFirstRead(std::vector<uint8_t>(png.begin(), png.end() - 20), error);
    ASSERT_TRUE(texture) << error;
    // Destroy ends the texture for the engine while the test's pointer keeps the C++ object alive,
    // so it can still be asked: reading pixels throws, and drawing gets null, whereas a damaged
    // texture still gets a surface.
    Object::Destroy(texture.get());
    Frames();
    EXPECT_THROW(texture->GetPixels32(), NullReferenceException);
    EXPECT_EQ(TextureSurfaces::Get(texture, Color::white()), nullptr);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "does not decode"), 0);
}

} // namespace
