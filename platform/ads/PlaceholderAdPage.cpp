#include "platform/ads/PlaceholderAdPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

engine::Ref<engine::GameObject>& Page() {
    static engine::Ref<engine::GameObject>* page = [] {
        auto* made = new engine::Ref<engine::GameObject>();
        engine::Engine::AddResetHook("platform.PlaceholderAdPage", [made] { made->reset(); });
        return made;
    }();
    return *page;
}

engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

void Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
           const std::string& text, float size) {
    auto* label = Element(name, parent, position, {900, size * 1.6f})->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::white());
}

} // namespace

void PlaceholderAdPage::Show(const std::string& kind, const std::string& placement) {
    if (!enabled) return;
    Hide();
    auto* root = engine::GameObject::CreateUI("Ad placeholder");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
    engine::SceneManager::DontDestroyOnLoad(root);
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    Element("Shade", root->GetTransform(), {}, screen)
        ->AddComponent<engine::Image>()
        ->SetColor({0.1f, 0.1f, 0.15f, 0.95f});
    Label("Kind", root->GetTransform(), {0, 200}, kind + " ad", 72);
    Label("Placement", root->GetTransform(), {0, 60}, placement.empty() ? "no placement" : placement, 48);
    Label("Countdown", root->GetTransform(), {0, -120},
          kind == "rewarded" ? "reward after " + engine::ToText(watchSeconds) + " s" : "", 40);
    auto* close =
        Element("Close", root->GetTransform(), {screen.x / 2 - 100, screen.y / 2 - 100}, {120, 120});
    close->AddComponent<engine::Image>()->SetColor({0.35f, 0.35f, 0.4f, 1});
    close->AddComponent<engine::Button>();
    Label("X", close->GetTransform(), {}, "X", 64);
    Page() = root;
}

void PlaceholderAdPage::Hide() {
    if (engine::GameObject* page = Page().get()) engine::Object::Destroy(page);
    Page().reset();
}

bool PlaceholderAdPage::IsShowing() {
    return Page().alive();
}

} // namespace platform
