#pragma once
// A scriptable ad mediation manager for tests. It starts with nothing loaded; a test says how
// interstitials end and after how many frames, when a rewarded ad becomes available, whether it is
// earned and how long the reward takes to arrive. Every request is recorded.
#include "platform/ads/AdService.h"

#include <limits>
#include <string>
#include <vector>

namespace platform {

class FakeAdService final : public AdService {
public:
    void ShowInterAds(const std::string& placement, ClosedEvent closedEvent) override;
    bool IsRewardAdsAvailable() override;
    void ShowRewardAds(const std::string& placement, SucceededEvent succeededEvent) override;
    void ShowBanner() override { ++bannerRequests; }
    bool ShowCollapsibleBanner(const std::string& placement, float delayTime) override;

    // Every interstitial from now on ends with `reason`, `latencyFrames` frames after the request
    // (0: within the call).
    void ScriptInterstitial(InterAdCloseReason reason, int latencyFrames = 0);
    // A rewarded ad is available once `seconds` of game time have passed from now (0: at once).
    void SetRewardAvailableIn(float seconds);
    void SetRewardNeverAvailable();
    // Whether a shown rewarded ad is earned, and how much real time passes before the reward
    // arrives (0: within the show call).
    void SetRewardEarned(bool earned, float deliverySeconds = 0);

    std::vector<std::string> interRequests;
    std::vector<std::string> rewardShows;
    std::vector<std::string> collapsibleRequests;
    std::vector<float> collapsibleDelays;
    int bannerRequests = 0;

private:
    InterAdCloseReason interReason = InterAdCloseReason::Unloaded;
    int interLatencyFrames = 0;
    double rewardAvailableAt = std::numeric_limits<double>::infinity();
    bool rewardEarned = true;
    float rewardDeliverySeconds = 0;
};

} // namespace platform
