#include "engine/data/OutsideText.h"

#include <cstdio>

namespace engine::OutsideText {
namespace {

// The length of the valid UTF-8 sequence at `at` (its code point in `codePoint`), or 0.
size_t Utf8Sequence(std::string_view text, size_t at, unsigned& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    size_t length = 0;
    unsigned min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < min || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

void AppendHex(std::string& out, const char* format, unsigned value) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

// Appends the escaped prefix of at most `limit` bytes of the text; returns how many bytes it took. Quotes
// and backslashes are escaped only inside quotes, where they would be taken for the end of the text.
size_t EscapePrefix(std::string_view text, size_t limit, bool quoted, std::string& out) {
    size_t at = 0;
    while (at < text.size() && at < limit) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            unsigned codePoint = 0;
            const size_t length = Utf8Sequence(text, at, codePoint);
            if (length == 0) {
                AppendHex(out, "\\x%02x", c);
                ++at;
            } else {
                if (at + length > limit) break;
                // The C1 controls and the line and paragraph separators act on terminals and viewers too.
                if (codePoint < 0xA0 || codePoint == 0x2028 || codePoint == 0x2029)
                    AppendHex(out, "\\u%04x", codePoint);
                else
                    out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += quoted ? "\\\"" : "\"";
            break;
        case '\\':
            out += quoted ? "\\\\" : "\\";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
                AppendHex(out, "\\x%02x", c);
            else
                out += static_cast<char>(c);
        }
        ++at;
    }
    return at;
}

std::string Length(std::string_view text, size_t taken) {
    return taken < text.size() ? "... (" + std::to_string(text.size()) + " bytes)" : "";
}

} // namespace

std::string Quote(std::string_view text, size_t limit) {
    std::string out = "\"";
    const size_t taken = EscapePrefix(text, limit, true, out);
    return out + "\"" + Length(text, taken);
}

std::string Escape(std::string_view text, size_t limit) {
    std::string out;
    const size_t taken = EscapePrefix(text, limit, false, out);
    return out + Length(text, taken);
}

} // namespace engine::OutsideText
