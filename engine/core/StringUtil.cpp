/*
 * Counts the UTF-16 units of UTF-8 text without converting it, and cuts text at separator bytes.
 * Utf16Length relies on SequenceLength to validate and measure each character, and steps one byte
 * past anything invalid, so its walk always ends.
 */
#include "engine/core/StringUtil.h"

namespace engine {
namespace {

// The length of the valid sequence starting at text[i], or 0 when none starts there (overlong forms,
// surrogates and code points beyond U+10FFFF included).
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Bounds for the second byte only; later ones may span 80 to BF. E0 80 80 is refused because
    // 80 lies below A0, which rules out the overlong form.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    // Has to precede the reads below, or a sequence cut off at the end would be read past the
    // text.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

} // namespace

size_t StringUtil::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = SequenceLength(utf8, i);
        units += length == 4 ? 2 : 1;
        i += length == 0 ? 1 : length;
    }
    return units;
}

std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separators,
                                           bool removeEmpty) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        // After a trailing separator, start equals the text's size and the last piece is empty:
        // ",a," gives "", "a" and "".
        const size_t end = text.find_first_of(separators, start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!removeEmpty || !piece.empty()) pieces.emplace_back(piece);
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

} // namespace engine
