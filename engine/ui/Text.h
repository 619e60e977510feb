#pragma once
// A text label: a string drawn in the element's rectangle at a size and alignment.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(engine::Color(0.196f, 0.196f, 0.196f, 1)) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string t);
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a);

    // The size a layout gives the label: the width of its longest line unwrapped, and the height of
    // its lines wrapped at the label's current width.
    Vector2 PreferredSize() const;

private:
    std::string text;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace engine
