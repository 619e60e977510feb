/*
 * Copies remote configuration values into the ads manager in two steps. Apply sets intervals,
 * locks and the mediation banner at once, and leaves the direct network's setup to a callback for
 * when AdMob is ready. That callback reads the remote values when it runs, not when Apply is
 * called.
 */
#include "platform/ads/RemoteAdTuning.h"

#include "engine/core/Log.h"
#include "platform/analytics/RemoteConfigManager.h"

namespace platform {

using Remote = RemoteConfigManager;

void RemoteAdTuning::Apply(AdsManager& ads) const {
    ads.collapsibleBannerInterval = Remote::collapsibleBannerAd_Interval;
    ads.admobCollapsibleBannerShowDelayTime = Remote::collapsibleBannerShowDelayTime;
    ads.admobCollapsibleBannerShowDuration = Remote::collapsibleBannerShowDuration;
    const float startDelay = Remote::interstitialAd_StartDelay;
    ads.LockInterAdsForSeconds(startDelay);
    ads.interAdsInterval = Remote::interstitialAd_Interval;
    ads.interAfterRewardedCooldown = Remote::interstitialAd_Rewarded_Interval;
    // Interstitials are locked for any start delay, app open ads only when the delay reaches
    // `appOpenLockFrom`.
    if (startDelay >= appOpenLockFrom) ads.LockAppOpenAdsForSeconds(startDelay);
    if (Remote::bannerType.Value == "applovin") {
        if (logBannerKind) engine::Debug::LogWarning("use applovin banner");
        ads.UseApplovinBanner();
    }
    // The callback may run later, so it holds a copy of this tuning and a weak reference to the
    // manager, and does nothing if the manager is gone.
    ads.ExecuteOnAdMobReady([tuning = *this, manager = engine::Ref<AdsManager>(&ads)] {
        if (AdsManager* live = manager.get()) tuning.SetUpDirectNetwork(*live);
    });
    ads.reloadAdmobAdaptiveBannerOnAdsClosed = Remote::reloadAdaptiveOnCloseAd;
}

void RemoteAdTuning::SetUpDirectNetwork(AdsManager& ads) const {
    const float reload = Remote::admobChainReloadDelayed;
    // A banner type other than "admob" skips only the adaptive banner; the rest is set up
    // regardless.
    if (Remote::bannerType.Value == "admob") {
        if (logBannerKind) engine::Debug::LogWarning("use admob banner");
        ads.UseAdMobAdaptiveBanner(Remote::admobAdaptiveBannerIdChain, reload);
    }
    ads.UseAdmobCollapsibleBanner(Remote::admobCollapsibleBannerIdChain, reload);
    ads.SetAdmobAppOpenIdChain(Remote::admobAppOpenIdChain, reload);
    // Each id chain is set before its load call, so that the load has ids to work with.
    ads.SetAdmobInterIdChain(Remote::admobInterIdChain, reload);
    ads.LoadInterAd();
    ads.SetAdmobRewardIdChain(Remote::admobRewardIdChain, reload);
    ads.LoadRewardAd();
    ads.LoadNativeAdConfig(Remote::admobNativeAdConfigs);
}

} // namespace platform
