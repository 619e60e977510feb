/*
 * Creates the plain rectangles and text labels that the ad page and the banner strips share. Label
 * builds on Element, and both return the new object for the caller to anchor or restyle.
 */
#include "platform/ads/PlaceholderUi.h"

#include "engine/ui/RectTransform.h"

namespace platform::placeholder_ui {

engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    return engine::RectTransform::CreateElement(name, parent, position, size)->GetGameObject();
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    const std::string& text, float size, float width) {
    // The box is 1.6 times the font size high, leaving room around one line: size 40 gives 64.
    auto* label = Element(name, parent, position, {width, size * 1.6f})->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::white());
    return label;
}

} // namespace platform::placeholder_ui
