/*
 * Setters call ContentSizeChanged only on a real change, and the preferred size is measured on
 * demand from the whole text, hidden part included.
 */
#include "engine/ui/Text.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

void Text::SetText(std::string t) {
    // Reset before the equality check, so setting the same text again still reveals all of it.
    shownLength = std::string::npos;
    if (t == text) return;
    text = std::move(t);
    ContentSizeChanged();
}

// What is shown takes no part in the label's size: the hidden rest keeps its room.
void Text::SetShownLength(size_t length) {
    shownLength = length;
}

void Text::SetFontSize(float size) {
    if (size == fontSize) return;
    fontSize = size;
    ContentSizeChanged();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment) return;
    alignment = a;
    ContentSizeChanged();
}

Vector2 Text::PreferredSize() const {
    text::TextSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.richText = dynamic_cast<const RichTextLabel*>(this) != nullptr;
    // Measured before wrapWidth is set; otherwise the width would depend on the one the label
    // already has.
    const float width = text::Measure(text, settings).x;
    settings.wrapWidth = GetRectTransform()->Rect().width;
    return {width, text::Measure(text, settings).y};
}

} // namespace engine
