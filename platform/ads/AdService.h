#pragma once
// The five operations of the ad mediation manager that the ad facade relies on. Callbacks bound to
// an object (Delegate::Bound or Bind) are skipped once that object has been destroyed.
#include "engine/core/Delegate.h"
#include "platform/ads/InterAdCloseReason.h"

#include <memory>
#include <string>

namespace platform {

class AdService {
public:
    using ClosedEvent = engine::Delegate<void(InterAdCloseReason)>;
    using SucceededEvent = engine::Delegate<void()>;

    virtual ~AdService() = default;

    // The callback runs exactly once: at once with None, Unloaded or Interval when no ad is shown,
    // later with ShowSucceeded or ShowFailed when one is.
    virtual void ShowInterAds(const std::string& placement, ClosedEvent closedEvent) = 0;
    virtual bool IsRewardAdsAvailable() = 0;
    // The callback runs at most once, and only when the player has earned the reward.
    virtual void ShowRewardAds(const std::string& placement, SucceededEvent succeededEvent) = 0;
    virtual void ShowBanner() = 0;
    virtual bool ShowCollapsibleBanner(const std::string& placement, float delayTime) = 0;

    // The manager the facade talks to: the installed one, else one with nothing loaded.
    static AdService& Current();
    // Engine::Reset puts the nothing-loaded one back.
    static void Install(std::shared_ptr<AdService> service);
};

} // namespace platform
