#pragma once
// An interstitial followed by a collapsible banner.
#include "platform/ads/InterAdCloseReason.h"

#include <functional>
#include <string>

namespace platform {

class AdsManager;

class AdsManagerExt {
public:
    // ClosedAction runs first; then the collapsible banner is asked for, with 0.15 s more delay, when
    // the interstitial was refused (showCollapsibleOnFail) or was shown (showCollapsibleOnClose).
    static void ShowInterstitialAdsWithCollapsibleBanner(AdsManager& adsManager, const std::string& placement,
                                                         std::function<void(InterAdCloseReason)> ClosedAction,
                                                         bool showCollapsibleOnClose,
                                                         bool showCollapsibleOnFail);
};

} // namespace platform
