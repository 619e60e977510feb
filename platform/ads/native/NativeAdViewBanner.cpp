/*
 * Builds a horizontal strip of native ad views and starts their loads. Initiate sizes the strip,
 * then makes one equally wide view for each key the ads manager knows and adds it to adViews, the
 * list LoadAd walks.
 */
#include "platform/ads/native/NativeAdViewBanner.h"

#include "engine/render/Screen.h"
#include "platform/ads/AdsManager.h"

namespace platform {

namespace {

engine::RectTransform* RectOf(engine::Component* element) {
    return element ? element->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void SetLeft(engine::RectTransform* rect, float left) {
    if (!rect) return;
    engine::Vector2 offset = rect->OffsetMin();
    rect->SetOffsetMin({left, offset.y});
}

} // namespace

void NativeAdViewBanner::Initiate(float screenY, float height) {
    if (!rectTransform) return;
    const engine::Rect own = rectTransform->Rect();
    const float width = own.width;
    // Converts pixels to the rect's units, taking its height before the resize as the whole
    // screen: 1920 units on a 2400 pixel screen turn 150 pixels into 120. The rect must therefore
    // still span the screen here.
    const float stripHeight = own.height / static_cast<float>(engine::Screen::Height()) * height;
    rectTransform->SetAnchoredPosition({0, screenY});
    rectTransform->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, stripHeight);

    AdsManager* manager = AdsManager::Instance();
    std::vector<std::string> shown;
    // Unknown keys are dropped before the widths are worked out, so they leave no gap.
    for (const auto& key : keys)
        if (manager->ContainNativeKey(key)) shown.push_back(key);
    const float n = static_cast<float>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        NativeAdView* view = templateView.Instantiate(rectTransform.get());
        if (!view) continue;
        view->key = view->placement = shown[i];
        // Staggers the first requests: views 0, 1 and 2 wait 0, 5 and 10 seconds.
        view->loadDelayTime = 5.0f * static_cast<float>(i);
        if (auto* rect = view->GetGameObject()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({width / n * static_cast<float>(i), 0});
            rect->SetSizeDelta({width / n, stripHeight});
        }
        if (auto* icon = RectOf(view->iconImage.get())) {
            icon->SetSizeDelta({0.92f * stripHeight, 0.92f * stripHeight});
            icon->SetAnchoredPosition({0.5f * stripHeight, -0.5f * stripHeight});
        }
        SetLeft(RectOf(view->headlineText.get()), stripHeight);
        SetLeft(RectOf(view->advertiserText.get()), stripHeight + 62);
        if (view->adAttribution)
            if (auto* rect = view->adAttribution->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0.96f * stripHeight, rect->AnchoredPosition().y});
        adViews.push_back(view);
    }
}

void NativeAdViewBanner::LoadAd() {
    float delay = 0;
    for (const auto& view : adViews) {
        if (view) view->LoadAd(delay);
        // Grows for dead views too, so the others keep their time slots.
        delay += 5;
    }
}

} // namespace platform
