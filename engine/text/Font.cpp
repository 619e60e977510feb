#include "engine/text/Font.h"

#include "engine/core/Log.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>

#ifndef DRESSUP_FONT_DIR
#define DRESSUP_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine::text {

namespace {

// One FreeType library for every face; it lives as long as the faces.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

const char* FileOf(FontStyle style) {
    switch (style) {
    case FontStyle::Bold: return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic: return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldItalic: return "DejaVuSans-BoldOblique.ttf";
    case FontStyle::Regular: break;
    }
    return "DejaVuSans.ttf";
}

std::array<std::unique_ptr<Font>, 4>& Faces() {
    static std::array<std::unique_ptr<Font>, 4> faces;
    return faces;
}

// Used for every glyph when the font is missing, so that layout still has widths to work with.
constexpr float FallbackAdvance = 0.55f;

} // namespace

Font& Font::Get(FontStyle style) {
    auto& slot = Faces()[static_cast<size_t>(style)];
    if (!slot) slot.reset(new Font(std::string(DRESSUP_FONT_DIR) + "/" + FileOf(style)));
    return *slot;
}

Font::Font(const std::string& path) {
    FT_Library library = Library();
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        face = nullptr;
        Debug::LogError("Font not found: " + path + "; text will not be drawn.");
        return;
    }
    unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.0f;
    ascender = static_cast<float>(face->ascender) / unitsPerEm;
    descender = -static_cast<float>(face->descender) / unitsPerEm;
    lineGap = static_cast<float>(face->height) / unitsPerEm;
    // cairo may keep the face in its caches after we let go of it, so it closes the FreeType face
    // itself once the last of them is gone.
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    if (cairo_font_face_set_user_data(cairoFace, &key, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        cairoFace = nullptr;
    }
}

Font::~Font() {
    if (cairoFace)
        cairo_font_face_destroy(cairoFace);
    else if (face)
        FT_Done_Face(face);
}

uint32_t Font::GlyphIndex(char32_t codePoint) {
    if (!face) return 0;
    auto it = glyphs.find(codePoint);
    if (it != glyphs.end()) return it->second;
    uint32_t index = FT_Get_Char_Index(face, codePoint);
    glyphs.emplace(codePoint, index);
    return index;
}

float Font::Advance(uint32_t glyph, float size) {
    if (!face) return FallbackAdvance * size;
    auto it = advances.find(glyph);
    if (it == advances.end()) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        it = advances.emplace(glyph, static_cast<float>(advance) / unitsPerEm).first;
    }
    return it->second * size;
}

float Font::Ascent(float size) const {
    return ascender * size;
}

float Font::Descent(float size) const {
    return descender * size;
}

float Font::LineHeight(float size) const {
    return lineGap * size;
}

} // namespace engine::text
