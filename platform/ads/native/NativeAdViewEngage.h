#pragma once
// A popup of native ad views just above the bottom banner, closable after a countdown. Nothing in
// the game opens it; it is complete for when something does.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/native/NativeAdView.h"
#include "platform/singleton/SGTMB.h"

#include <functional>
#include <vector>

namespace platform {

class NativeAdViewEngage : public SGTMB<NativeAdViewEngage> {
public:
    float duration = 5;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> textCoutdown;
    engine::Ref<engine::Image> imageFilled;
    engine::Ref<engine::Button> buttonClose;
    std::vector<engine::Ref<NativeAdView>> nativeAdViews;
    int minLoad = 1;
    float time = 0;
    bool finished = true;
    std::function<void()> actionClosed;

    // With fewer than minLoad loaded views the popup does not open and ActionClosed runs at once.
    void Show(std::function<void()> ActionClosed);
    void Close();
    bool CanShow() const { return GetLoadedAdCount() >= minLoad; }
    int GetLoadedAdCount() const;
    void LoadAd();
    void ShowAd() {}
    void HideAd() { LoadAd(); }
    bool IsEditor() const { return false; }
    // Screen pixels per canvas unit under the scaler's reference resolution and match.
    static float CalculateScreenToCanvasScale(const engine::CanvasScaler& scaler);

protected:
    void Update() override;

private:
    void FinishCountdown();
};

} // namespace platform
