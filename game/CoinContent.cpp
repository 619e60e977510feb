#include "game/CoinContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/GetMoreCoinPopUpController.h"
#include "game/core/const/SceneConst.h"

#include <string>

namespace game {

namespace {

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>();
    return rect;
}

engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size) {
    return Element(name, parent, position, size)->GetGameObject()->AddComponent<engine::Button>();
}

// A dimmed screen with the reward in the middle: a turning glow behind it, the watch button below
// and the close button in the corner of the panel.
void BuildBuyMoreCoin(engine::Scene&) {
    auto* root = engine::GameObject::CreateUI("BuyMoreCoin");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    auto* shade = Element("Shade", root->GetTransform(), {}, {1080, 1920});
    shade->GetGameObject()->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    auto* panel = Element("Panel", root->GetTransform(), {}, {800, 900});

    auto* popup = root->AddComponent<GetMoreCoinPopUpController>();
    popup->glow = Element("Glow", panel, {0, 120}, {500, 500});
    Element("Coins", panel, {0, 120}, {240, 240});
    popup->getCoin = ButtonAt("GetCoin", panel, {0, -300}, {420, 140});
    popup->close = ButtonAt("Close", panel, {340, 390}, {100, 100});
}

} // namespace

void RegisterCoinContent() {
    engine::SceneManager::RegisterScene(SceneConst::BuyMoreCoin, BuildBuyMoreCoin);
}

} // namespace game
