/*
 * Supplies the two ad notes as scene builders and two data assets as factories, all registered by
 * name. Both builders start from Note, which makes the canvas, the panel and the message, and then
 * look the panel up by name to add a coloured square. The registered names are the ones the ads
 * code opens and closes.
 */
#include "platform/PlatformContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/const/SceneConst.h"
#include "platform/ads/AdUnitIds.h"
#include "platform/ads/AdsNotReadyController.h"
#include "platform/ads/native/AdMobNativeAdConfigPool.h"

namespace platform {

namespace {

// Both ad popups are short notes over whatever screen asked for the ad: a panel in the middle that
// takes no taps, so the screen beneath goes on as it was once the note has gone.
constexpr int PopupSortingOrder = 100;

// A plain coloured rectangle that lets taps through; returns the object so that callers can add
// children or components.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                        engine::Vector2 size, engine::Color color) {
    auto* go = engine::RectTransform::CreateElement(name, parent, position, size)->GetGameObject();
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return go;
}

// Returns the root, not the panel. The callers find the panel under it as "Panel", so that name
// must change in all three places together.
engine::GameObject* Note(const std::string& name, const std::string& message) {
    auto* popup = engine::GameObject::CreateUI(name);
    popup->AddComponent<engine::Canvas>()->SetSortingOrder(PopupSortingOrder);
    engine::GameObject* panel =
        Box("Panel", popup->GetTransform(), {0, 0}, {760, 300}, {0.12f, 0.1f, 0.18f, 1});
    auto* go = engine::GameObject::CreateUI("Message", panel->GetTransform());
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta({700, 90});
    // With centred pivots the message covers -115 to -25 and the callers' square, at 50, covers -5
    // to 105, so the two do not overlap inside the 300-high panel.
    rect->SetAnchoredPosition({0, -70});
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(message);
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::white());
    text->SetRaycastTarget(false);
    return popup;
}

void BuildAdsNotReady(engine::Scene&) {
    engine::GameObject* popup = Note("AdsNotReady", "Loading the ad...");
    engine::Transform* panel = popup->GetTransform()->Find("Panel");
    engine::GameObject* loader = Box("Loading", panel, {0, 50}, {110, 110}, {0.97f, 0.55f, 0.72f, 1});
    // The field is filled after the component is added, so loading is still unset while the
    // component is being created.
    popup->AddComponent<AdsNotReadyController>()->loading = loader->GetTransform();
}

// Has no controller of its own: AdsController closes this scene after its one-second wait.
void BuildCheckInternet(engine::Scene&) {
    engine::GameObject* popup = Note("CheckInternet", "No internet connection");
    Box("Signal", popup->GetTransform()->Find("Panel"), {0, 50}, {110, 110}, {0.55f, 0.55f, 0.6f, 1});
}

} // namespace

void RegisterPlatformContent() {
    engine::SceneManager::RegisterScene(SceneConst::AdsNotReadyScene, BuildAdsNotReady);
    engine::SceneManager::RegisterScene(SceneConst::CheckInternet, BuildCheckInternet);
    engine::Resources::Register(AdUnitIds::AssetName, [] {
        // Sets just the two banner fallbacks; the other ids keep the defaults of their class.
        auto ids = std::make_shared<AdUnitIds>();
        ids->admobAdaptiveBannerDefault = "admob-adaptive-dressup";
        ids->admobCollapsibleBannerDefault = "admob-collapsible-dressup";
        return ids;
    });
    engine::Resources::Register(NativeAdConfigPoolName, [] {
        auto pool = std::make_shared<AdMobNativeAdConfigPool>();
        pool->fallbackId = "native-fallback-dressup";
        return pool;
    });
}

} // namespace platform
