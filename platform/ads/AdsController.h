#pragma once
// The game screens' one door to ads. A screen asks by a short placement name and gets its flow back
// through callbacks; connectivity, the wait for a rewarded ad, the two ad popups and the collapsible
// banner after a refused interstitial stay in here. Callbacks made with Delegate::Bound or Bind die
// with their object: a callback whose object is gone is never run.
#include "engine/async/Routine.h"
#include "engine/core/Delegate.h"
#include "game/core/singleton/Singleton.h"

#include <string>

namespace platform {

class AdsController : public Singleton<AdsController> {
public:
    using Callback = engine::Delegate<void()>;

    // No ad is asked for and every flow completes at once.
    bool isTest = false;

    void ShowBanner();
    void ShowCollabsible(const std::string& placement);
    // onComplete always runs: after the ad, or at once when it was refused or not loaded.
    void ShowInterAds(const std::string& placement, Callback onComplete);
    // onShow runs just before the ad shows and onComplete only once the reward is earned; when no ad
    // can be shown neither runs. Ignored while an earlier request is still waiting.
    void ShowRewardAds(const std::string& placement, Callback onShow, Callback onComplete);

private:
    engine::Routine CollapsibleNextFrame(std::string placement);
    engine::Routine CheckRewardAds(std::string placement, Callback onShow, Callback onComplete);
    engine::Routine ShowNoInternet(bool closeNotReady);
    void ShowReward(const std::string& placement, const Callback& onShow, const Callback& onComplete,
                    bool closeNotReadyOnReward);

    bool isCheckingAds = false;
};

} // namespace platform
