#pragma once
// The facade's way to the ad mediation manager. It holds the manager weakly: once the manager is
// gone every request is answered as with nothing loaded, and the first says so in the log.
#include "engine/core/Object.h"
#include "platform/ads/AdService.h"

namespace platform {

class AdsManager;

class ManagerAdService final : public AdService {
public:
    explicit ManagerAdService(AdsManager* manager);

    void ShowInterAds(const std::string& placement, ClosedEvent closedEvent) override;
    bool IsRewardAdsAvailable() override;
    void ShowRewardAds(const std::string& placement, SucceededEvent succeededEvent) override;
    void ShowBanner() override;
    bool ShowCollapsibleBanner(const std::string& placement, float delayTime) override;

private:
    AdsManager* Manager();

    engine::Ref<AdsManager> manager;
    bool goneReported = false;
};

} // namespace platform
