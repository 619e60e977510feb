/*
 * Decodes PNG and JPEG bytes into textures and encodes textures as PNG. Loading picks a decoder by
 * the leading bytes, refuses a size that a texture cannot have before it reserves pixel memory,
 * and yields either a finished texture or one that keeps the encoded bytes and decodes them later.
 * Both ways share one decoding function, where a null pixel pointer means that only the size is
 * wanted. Load failures come back as a text beside a null texture, and libjpeg's error jumps stay
 * inside one function that turns them into an outcome.
 */
#include "engine/imaging/ImageConversion.h"

#include <png.h>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <cstddef>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "texture pixels are handed to libpng and libjpeg as packed RGBA bytes");

// The length is tested first, so short or empty input is never indexed. Whatever fails this test
// goes to the PNG decoder, which then supplies the error.
bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Takes the sizes as unsigned, so that the test comes before they are narrowed to int. Passing it
// also bounds width times height before the pixels are allocated.
bool FitsATexture(unsigned long width, unsigned long height) {
    return width >= 1 && height >= 1 && width <= static_cast<unsigned long>(ImageConversion::MaxSide) &&
           height <= static_cast<unsigned long>(ImageConversion::MaxSide);
}

std::string SizeRefusal(const char* kind, unsigned long width, unsigned long height) {
    return std::string("the ") + kind + " image is " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels; a texture side must be 1 to " +
           std::to_string(ImageConversion::MaxSide);
}

// Expects the pixels with the bottom row first, as both decoders deliver them.
std::shared_ptr<Texture2D> MakeTexture(int width, int height, const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// A texture's rows run from the bottom up and an image's from the top down; a negative stride makes
// libpng walk the rows the other way round.
png_int_32 BottomUpStride(int width) {
    // Four bytes to a pixel: a width of 3 gives -12.
    return -static_cast<png_int_32>(width) * 4;
}

// Reads the image's size, and its pixels too when `pixels` is given.
bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<Color32>* pixels, int& width, int& height,
               std::string& error) {
    // libpng's simplified interface wants the struct zeroed and its version set before the first
    // call. The null state pointer this leaves makes png_image_free harmless when reading never
    // got started.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG image: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (!FitsATexture(image.width, image.height)) {
        error = SizeRefusal("PNG", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    if (!pixels) {
        png_image_free(&image);
        return true;
    }
    // libpng converts whatever the file holds, such as palette or grey pixels, to this layout,
    // with opaque alpha where the file has none.
    image.format = PNG_FORMAT_RGBA;
    pixels->resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!png_image_finish_read(&image, nullptr, pixels->data(), BottomUpStride(width), nullptr)) {
        error = std::string("the PNG image is damaged: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // A successful png_image_finish_read has already released libpng's state, so this path needs
    // no png_image_free.
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// decoder's setjmp.
struct JpegErrors {
    // Must stay the first member: the callbacks get a pointer to this base and cast it back to the
    // whole JpegErrors.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool endedEarly;
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    // The message is formatted before the jump because the decoder's handler destroys the codec
    // object that the text is made from.
    std::longjmp(errors->jump, 1);
}

// Warnings would go to stderr. A file that stops short decodes with grey rows at the bottom, so that
// warning makes the image count as damaged; the others describe images that decode fine.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*>(info->err)->endedEarly = true;
}

// Unreadable means that libjpeg failed before the header was through, Damaged that the header was
// good but the pixel data was not.
enum class JpegOutcome { Decoded, Unreadable, TooLarge, Damaged };

// The size is filled in once the header has been read, so TooLarge can report it; the message is
// set for Unreadable and Damaged.
struct JpegResult {
    unsigned long width = 0;
    unsigned long height = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

// Reads the image's size, and its pixels too when `pixels` is given. A longjmp out of libjpeg lands here, so
// this frame holds only plain data: the pixel vector lives in the caller, and what changes after setjmp and
// is read after the jump is volatile.
JpegOutcome DecodeJpeg(const std::vector<uint8_t>& bytes, std::vector<Color32>* pixels, JpegResult* result) {
    jpeg_decompress_struct info;
    // Zeroed so that jpeg_destroy_decompress in the handler finds null pointers, not garbage, if
    // creating the decompressor is what fails.
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    errors.message[0] = '\0';
    errors.endedEarly = false;
    volatile bool headerRead = false;
    // Returns 0 when first reached and 1 when OnJpegError jumps back. It has to stand before
    // jpeg_create_decompress, since that call can already report an error.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::memcpy(result->message, errors.message, sizeof result->message);
        return headerRead ? JpegOutcome::Damaged : JpegOutcome::Unreadable;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    headerRead = true;
    result->width = info.image_width;
    result->height = info.image_height;
    if (!FitsATexture(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::TooLarge;
    }
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::Decoded;
    }
    // Must be set between reading the header, which picks a default, and starting the
    // decompression, which fixes it. This libjpeg-turbo format fills alpha with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t width = info.output_width, height = info.output_height;
    pixels->resize(width * height);
    // Rows arrive from the top and are stored from the end of the vector: with a height of 4,
    // scanline 0 goes to row 3 and scanline 3 to row 0. Each read advances output_scanline, which
    // ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(pixels->data() + (height - 1 - info.output_scanline) * width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // An early end is a warning and does not jump, so decoding runs through and the flag is looked
    // at afterwards.
    if (errors.endedEarly) {
        std::strcpy(result->message, "Premature end of JPEG file");
        return JpegOutcome::Damaged;
    }
    return JpegOutcome::Decoded;
}

bool DecodeJpegImage(const std::vector<uint8_t>& bytes, std::vector<Color32>* pixels, int& width, int& height,
                     std::string& error) {
    JpegResult result;
    switch (DecodeJpeg(bytes, pixels, &result)) {
    case JpegOutcome::Decoded:
        width = static_cast<int>(result.width);
        height = static_cast<int>(result.height);
        return true;
    case JpegOutcome::Unreadable:
        error = std::string("not a readable JPEG image: ") + result.message;
        break;
    case JpegOutcome::TooLarge:
        error = SizeRefusal("JPEG", result.width, result.height);
        break;
    case JpegOutcome::Damaged:
        error = std::string("the JPEG image is damaged: ") + result.message;
        break;
    }
    return false;
}

// The size, and the pixels if asked for, mean something only when this returns true; a failed
// decode may leave them partly filled, and `error` then says why.
bool Decode(const std::vector<uint8_t>& bytes, std::vector<Color32>* pixels, int& width, int& height,
            std::string& error) {
    return IsJpeg(bytes) ? DecodeJpegImage(bytes, pixels, width, height, error)
                         : DecodePng(bytes, pixels, width, height, error);
}

} // namespace

std::shared_ptr<Texture2D> ImageConversion::LoadImage(const std::vector<uint8_t>& bytes, std::string& error) {
    error.clear();
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    if (!Decode(bytes, &pixels, width, height, error)) return nullptr;
    return MakeTexture(width, height, pixels);
}

// Only the size is decoded here, so an unreadable header or a refused size fails at once, while
// damage in the pixel data shows up when the texture is first read.
std::shared_ptr<Texture2D> ImageConversion::LoadImageOnFirstRead(std::vector<uint8_t> bytes,
                                                                 std::string& error) {
    error.clear();
    int width = 0, height = 0;
    if (!Decode(bytes, nullptr, width, height, error)) return nullptr;
    // Moved only after the size has been read from them. The shared pointer lets copies of the
    // callback below share one buffer and keeps it alive as long as a copy exists.
    auto encoded = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return Texture2D::DecodedOnFirstRead(width, height,
                                         [encoded](std::vector<Color32>& texels, std::string& why) {
                                             // The size is dropped, because the same bytes gave
                                             // the width and height that the texture was made
                                             // with.
                                             int w = 0, h = 0;
                                             return Decode(*encoded, &texels, w, h, why);
                                         });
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
    // This first pass stores nothing and only works out the size of the file, which the second
    // call then writes. An empty vector tells the caller that either pass failed.
    if (!png_image_write_get_memory_size(image, size, 0, pixels, stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) return {};
    // The writer reports in `size` how many bytes it produced, and the result is set to that
    // length.
    out.resize(size);
    return out;
}

} // namespace engine
