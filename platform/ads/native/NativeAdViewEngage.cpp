/*
 * Runs a popup of native ad views that can be closed after a countdown. Show opens it if enough
 * views are loaded and starts the countdown, or ends it at once for a duration near zero. Update
 * counts unscaled time, and FinishCountdown swaps the countdown widgets for the close button.
 * Close requests new ads, hides the popup and then runs the stored callback.
 */
#include "platform/ads/native/NativeAdViewEngage.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "platform/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

namespace platform {

int NativeAdViewEngage::GetLoadedAdCount() const {
    int count = 0;
    for (const auto& view : nativeAdViews)
        if (view && view->IsAdLoaded()) ++count;
    return count;
}

void NativeAdViewEngage::Show(std::function<void()> ActionClosed) {
    if (GetLoadedAdCount() < minLoad) {
        engine::Debug::LogWarning("no ad loaded, close engage ads now");
        if (ActionClosed) ActionClosed();
        return;
    }
    GetGameObject()->SetActive(true);
    if (duration <= 0.0001f) {
        FinishCountdown();
    } else {
        finished = false;
        // The extra half second holds the full number on screen: at a duration of 5, time starts
        // at 5.5 and Update leaves the widgets alone until it is below 5.
        time = duration + 0.5f;
        if (textCoutdown) {
            textCoutdown->SetText(engine::ToText(duration));
            textCoutdown->GetGameObject()->SetActive(true);
        }
        if (imageFilled) {
            imageFilled->SetFillAmount(1);
            imageFilled->GetGameObject()->SetActive(true);
        }
        if (buttonClose) buttonClose->GetGameObject()->SetActive(false);
    }
    actionClosed = std::move(ActionClosed);
    if (rectTransform && canvasScaler) {
        // The banner's height is in screen pixels; the popup is placed in canvas units.
        float scale = CalculateScreenToCanvasScale(*canvasScaler);
        float banner = AdsManager::GetAdaptiveBannerHeightInPixels();
        // At scale 2 a banner of 100 pixels puts the popup at 10 + 50 = 60 units.
        rectTransform->SetAnchoredPosition({0, 10 + (scale > 0 ? banner / scale : banner)});
    }
}

void NativeAdViewEngage::Update() {
    if (finished) return;
    time -= engine::Time::UnscaledDeltaTime();
    if (time > 0 && time < duration) {
        if (textCoutdown) textCoutdown->SetText(std::to_string(static_cast<int>(time + 0.99f)));
        if (imageFilled) imageFilled->SetFillAmount(std::clamp(time / duration, 0.0f, 1.0f));
    }
    if (time < 0) FinishCountdown();
}

void NativeAdViewEngage::FinishCountdown() {
    finished = true;
    if (textCoutdown) textCoutdown->GetGameObject()->SetActive(false);
    if (imageFilled) imageFilled->GetGameObject()->SetActive(false);
    if (buttonClose) buttonClose->GetGameObject()->SetActive(true);
}

void NativeAdViewEngage::Close() {
    LoadAd();
    GetGameObject()->SetActive(false);
    if (actionClosed) actionClosed();
}

void NativeAdViewEngage::LoadAd() {
    for (const auto& view : nativeAdViews)
        if (view) view->LoadAd(0);
}

float NativeAdViewEngage::CalculateScreenToCanvasScale(const engine::CanvasScaler& scaler) {
    const engine::Vector2 reference = scaler.ReferenceResolution();
    const float m = std::clamp(scaler.MatchWidthOrHeight(), 0.0f, 1.0f);
    const float w = std::log2(static_cast<float>(engine::Screen::Width()) / reference.x);
    const float h = std::log2(static_cast<float>(engine::Screen::Height()) / reference.y);
    // Blends the ratios as logarithms so that opposite ones cancel: 2 and 0.5 give 1 and -1, which
    // at match 0.5 blend to 0, a scale of 1.
    return std::pow(2.0f, w + m * (h - w));
}

} // namespace platform
