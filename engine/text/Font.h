#pragma once
// The game's typeface, DejaVu Sans from the system's fonts, read with FreeType: glyph indices and
// advances for laying text out, and the face that drawing hands to cairo. A style's file is opened on
// first use; a missing file is logged once and its text measures with a fixed advance and draws
// nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace engine::text {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

class Font {
public:
    // The face of a style, opened on first use.
    static Font& Get(FontStyle style);

    bool IsLoaded() const { return face != nullptr; }
    uint32_t GlyphIndex(char32_t codePoint);
    // How far the pen moves after the glyph at the given size, in the units of the size.
    float Advance(uint32_t glyph, float size);
    // Above and below the baseline at the given size; Descent is positive.
    float Ascent(float size) const;
    float Descent(float size) const;
    // From one baseline to the next.
    float LineHeight(float size) const;

    // The cairo face over the FreeType face; null when the font did not load.
    cairo_font_face_t* CairoFace() const { return cairoFace; }

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    explicit Font(const std::string& path);

    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    float unitsPerEm = 1000;
    float ascender = 0.76f;
    float descender = 0.24f;
    float lineGap = 1.16f;
    std::unordered_map<char32_t, uint32_t> glyphs;
    std::unordered_map<uint32_t, float> advances; // per em
};

} // namespace engine::text
