#include "engine/ui/Text.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

Vector2 Text::PreferredSize() const {
    text::TextSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.richText = dynamic_cast<const RichTextLabel*>(this) != nullptr;
    const float width = text::Measure(text, settings).x;
    settings.wrapWidth = GetRectTransform()->Rect().width;
    return {width, text::Measure(text, settings).y};
}

} // namespace engine
