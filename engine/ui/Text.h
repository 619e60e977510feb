#pragma once
// A text label: a string drawn in the element's rectangle at a size and alignment.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <algorithm>
#include <string>

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(engine::Color(0.196f, 0.196f, 0.196f, 1)) {}

    const std::string& GetText() const { return text; }
    // Sets the text, all of it shown.
    void SetText(std::string t);
    // Shows only the characters that start in the first `length` bytes of the text (npos: all). The
    // rest keeps its room, so a text being revealed sits where the whole text will sit, wrapped the
    // same way from its first letter.
    void SetShownLength(size_t length);
    size_t ShownLength() const { return shownLength; }
    // The part of the text that shows.
    std::string ShownText() const { return text.substr(0, std::min(shownLength, text.size())); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a);

    // The size a layout gives the label: the width of its longest line unwrapped, and the height of
    // its lines wrapped at the label's current width.
    Vector2 PreferredSize() const;

private:
    std::string text;
    size_t shownLength = std::string::npos;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace engine
