/*
 * Follows an interstitial with a collapsible banner by wrapping the caller's close action: the
 * reason the manager reports goes to the caller first and then selects which of the two flags
 * applies.
 */
#include "platform/ads/AdsManagerExt.h"

#include "platform/ads/AdsManager.h"

namespace platform {

void AdsManagerExt::ShowInterstitialAdsWithCollapsibleBanner(
    AdsManager& adsManager, const std::string& placement,
    std::function<void(InterAdCloseReason)> ClosedAction, bool showCollapsibleOnClose,
    bool showCollapsibleOnFail) {
    adsManager.ShowInterAds(placement, [manager = engine::Ref<AdsManager>(&adsManager), placement,
                                        ClosedAction = std::move(ClosedAction), showCollapsibleOnClose,
                                        showCollapsibleOnFail](InterAdCloseReason reason) {
        if (ClosedAction) ClosedAction(reason);
        // ShowFailed is not among the refusals, so showCollapsibleOnClose governs it. The manager
        // is looked up again because it may be gone by then.
        bool refused = reason == InterAdCloseReason::None || reason == InterAdCloseReason::Unloaded ||
                       reason == InterAdCloseReason::Interval;
        if ((refused && showCollapsibleOnFail) || (!refused && showCollapsibleOnClose))
            if (AdsManager* live = manager.get()) live->ShowCollapsibleBanner(placement, 0.15f);
    });
}

} // namespace platform
