#pragma once
// The assets of one native ad, and the house ad a view shows when no network ad is there.
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct NativeAdData {
    std::shared_ptr<engine::Texture> iconTexture;
    std::shared_ptr<engine::Texture> adchoicesLogoTexture;
    // None where the ad has no such text.
    std::optional<std::string> headlineText, bodyText, advertiserText, callToActionText, storeText, priceText;
    float starRating = 0;
};

class NativeAdViewSO : public engine::DataAsset {
public:
    NativeAdData data;
    // Opened by the call to action; empty opens nothing.
    std::string url;
};

} // namespace platform
