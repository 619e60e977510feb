#pragma once
// A horizontal strip of native ad views, one per configured key. Nothing in the game opens it.
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/native/NativeAdView.h"
#include "platform/singleton/SGTMB.h"

#include <string>
#include <vector>

namespace platform {

class NativeAdViewBanner : public SGTMB<NativeAdViewBanner> {
public:
    engine::TemplateRef<NativeAdView> templateView;
    std::vector<std::string> keys;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<NativeAdView>> adViews;

    // Places the strip at screenY with a height of `height` screen pixels and makes its views.
    void Initiate(float screenY, float height);
    void LoadAd();
    void Show() { GetGameObject()->SetActive(true); }
    void Hide() { GetGameObject()->SetActive(false); }
    bool IsShowing() const { return GetGameObject()->ActiveInHierarchy(); }
};

} // namespace platform
