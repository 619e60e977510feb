#include "game/scene/SceneBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/items/PlaceholderSprite.h"

namespace game::build {

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    auto* rect = Element(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

std::shared_ptr<engine::Sprite> Art(const std::string& key) {
    return PlaceholderSprite::Make(key);
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& art, engine::Color tint) {
    auto* image = Element(name, parent, position, size)->GetGameObject()->AddComponent<engine::Image>();
    if (!art.empty()) image->SetSprite(Art(art));
    image->SetColor(tint);
    return image;
}

engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& art) {
    return Picture(name, parent, position, size, art)->GetGameObject()->AddComponent<engine::Button>();
}

engine::RichTextLabel* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                             int fontSize, engine::Color color) {
    auto* label = Stretched(name, parent)->GetGameObject()->AddComponent<engine::RichTextLabel>();
    label->SetText(text);
    label->SetFontSize(static_cast<float>(fontSize));
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

} // namespace game::build
