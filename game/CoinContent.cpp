#include "game/CoinContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/GetMoreCoinPopUpController.h"
#include "game/core/const/SceneConst.h"
#include "game/scene/SceneBuild.h"

#include <string>

namespace game {

namespace {

using build::ButtonAt;
using build::Label;
using build::Picture;

// A dimmed screen with the reward in the middle: a turning glow behind it, the watch button below
// and the close button in the corner of the panel.
void BuildBuyMoreCoin(engine::Scene&) {
    auto* root = engine::GameObject::CreateUI("BuyMoreCoin");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    Picture("Shade", root->GetTransform(), {}, {1080, 1920}, "", {0, 0, 0, 0.7f});
    engine::Transform* panel = Picture("Panel", root->GetTransform(), {}, {800, 900}, "ui-popup")->GetTransform();

    auto* popup = root->AddComponent<GetMoreCoinPopUpController>();
    popup->glow = Picture("Glow", panel, {0, 120}, {500, 500}, "ui-reward-shine")->GetTransform();
    Picture("Coins", panel, {0, 120}, {240, 240}, "ui-coin");
    popup->getCoin = ButtonAt("GetCoin", panel, {0, -300}, {420, 140}, "ui-button-pink");
    Label("Label", popup->getCoin->GetTransform(), "+100", 52);
    popup->close = ButtonAt("Close", panel, {340, 390}, {100, 100}, "ui-close");
    Label("Label", popup->close->GetTransform(), "X", 56);
}

} // namespace

void RegisterCoinContent() {
    engine::SceneManager::RegisterScene(SceneConst::BuyMoreCoin, BuildBuyMoreCoin);
}

} // namespace game
