#pragma once
// Lays a label's text out in a box: rich-text tags (<b>, <i>, <color=…>, <size=…>) turned into
// styled runs, lines broken at spaces (a word wider than the box at its characters) and at '\n',
// lines aligned in the box, and lines that do not fit under the box's height left out. Measuring
// gives the size a layout needs to fit the text. Positions are in the label's own units, from the
// box's top-left corner with y growing downwards.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::text {

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::black();
    // Tags shape the text instead of showing.
    bool richText = false;
    // Wraps lines wider than this; 0 or less never wraps.
    float wrapWidth = 0;
    // Only the characters that start in the first shownLength bytes of the text are placed; the rest
    // still take their room, so a text being revealed wraps and aligns as the whole text does.
    size_t shownLength = std::string::npos;
};

struct PlacedGlyph {
    uint32_t index = 0;
    // The pen position on the baseline.
    float x = 0, y = 0;
    float size = 14;
    FontStyle style = FontStyle::Regular;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // The extent of the laid-out lines (the widest line, the lines' total height).
    Vector2 size;
    int lineCount = 0;
};

// Lays `text` out in a box of `boxSize`; lines below the box's height are dropped, except the first.
TextLayoutResult LayOut(const std::string& text, const TextSettings& settings, Vector2 boxSize);
// The box that holds the text without dropping a line: unwrapped when settings.wrapWidth <= 0.
Vector2 Measure(const std::string& text, const TextSettings& settings);

} // namespace engine::text
