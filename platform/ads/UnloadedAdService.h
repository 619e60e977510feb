#pragma once
// The ad mediation manager as it is before any ad has loaded, and for good when the networks are
// unreachable: interstitials answer Unloaded at once, no rewarded ad is available, banners show nothing.
#include "platform/ads/AdService.h"

namespace platform {

class UnloadedAdService final : public AdService {
public:
    void ShowInterAds(const std::string& placement, ClosedEvent closedEvent) override;
    bool IsRewardAdsAvailable() override { return false; }
    void ShowRewardAds(const std::string&, SucceededEvent) override {}
    void ShowBanner() override {}
    bool ShowCollapsibleBanner(const std::string&, float) override { return false; }
};

} // namespace platform
