#include "platform/example/ExampleGameStarter.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/analytics/RemoteConfigManager.h"

namespace platform {

using engine::Debug;

namespace {

void OnRevenue(const std::string&, const std::string& placement, const std::string& adUnit,
               const std::string& network, const std::string& format, double revenue,
               const std::string& currency) {
    AnalyticsManager::Instance()->LogEventAdsRevenue(placement, adUnit, network, format, revenue, currency);
}

void OnInterImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_inter_" + placement);
}

void OnRewardImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_reward_" + placement);
}

void SetUpDirectNetwork() {
    AdsManager* ads = AdsManager::Instance();
    const float reload = RemoteConfigManager::admobChainReloadDelayed;
    if (RemoteConfigManager::bannerType.Value == "admob")
        ads->UseAdMobAdaptiveBanner(RemoteConfigManager::admobAdaptiveBannerIdChain, reload);
    ads->UseAdmobCollapsibleBanner(RemoteConfigManager::admobCollapsibleBannerIdChain, reload);
    ads->SetAdmobAppOpenIdChain(RemoteConfigManager::admobAppOpenIdChain, reload);
    ads->SetAdmobInterIdChain(RemoteConfigManager::admobInterIdChain, reload);
    ads->LoadInterAd();
    ads->SetAdmobRewardIdChain(RemoteConfigManager::admobRewardIdChain, reload);
    ads->LoadRewardAd();
    if (ads->nativeAdConfigPool) ads->nativeAdConfigPool->LoadFrom(RemoteConfigManager::admobNativeAdConfigs);
}

} // namespace

void ExampleGameStarter::Awake() {
    engine::Application::SetTargetFrameRate(60);
    AdsManager* ads = AdsManager::Instance();
    ads->Initialize();
    ads->adsEnabled = true;
    ads->usePortraitBanner = true;
    ads->useBottomBanner = true;
    ads->SetBannerVisibility(true);
    if (!AdsManager::OnAdsRevenueRecordedEvent.Contains(&OnRevenue)) {
        AdsManager::OnAdsRevenueRecordedEvent.Add(&OnRevenue);
        AdsManager::OnInterstitialAdRecordImpression.Add(&OnInterImpression);
        AdsManager::OnRewardedAdRecordImpression.Add(&OnRewardImpression);
    }
    AnalyticsManager::Instance()->OnAnalyticsReady.Add(
        engine::Delegate<void()>::Bind<&ExampleGameStarter::OnAnalyticsReady>(this));
    AnalyticsManager::Instance()->Initialize();
}

void ExampleGameStarter::OnAnalyticsReady() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    remote->OnFetchCompleted =
        engine::Delegate<void(bool)>::Bind<&ExampleGameStarter::OnRemoteConfigFetched>(this);
    remote->Initialize();
    AnalyticsManager::Instance()->SetUserId(engine::Application::DeviceUniqueIdentifier());
}

void ExampleGameStarter::OnRemoteConfigFetched(bool) {
    AdsManager* ads = AdsManager::Instance();
    ads->collapsibleBannerInterval = RemoteConfigManager::collapsibleBannerAd_Interval;
    ads->admobCollapsibleBannerShowDelayTime = RemoteConfigManager::collapsibleBannerShowDelayTime;
    ads->admobCollapsibleBannerShowDuration = RemoteConfigManager::collapsibleBannerShowDuration;
    const float startDelay = RemoteConfigManager::interstitialAd_StartDelay;
    ads->LockInterAdsForSeconds(startDelay);
    ads->interAdsInterval = RemoteConfigManager::interstitialAd_Interval;
    ads->interAfterRewardedCooldown = RemoteConfigManager::interstitialAd_Rewarded_Interval;
    if (startDelay >= 100000) ads->LockAppOpenAdsForSeconds(startDelay);
    if (RemoteConfigManager::bannerType.Value == "applovin") ads->UseApplovinBanner();
    ads->ExecuteOnAdMobReady(&SetUpDirectNetwork);
    ads->reloadAdmobAdaptiveBannerOnAdsClosed = RemoteConfigManager::reloadAdaptiveOnCloseAd;
}

void ExampleGameStarter::ShowInterAds() {
    AdsManager::Instance()->ShowInterAds("inter_placement", [](InterAdCloseReason reason) {
        Debug::LogWarning(std::string("inter_closed : ") + ToText(reason));
    });
}

void ExampleGameStarter::ShowRewardAds() {
    AdsManager::Instance()->ShowRewardAds("reward_placement",
                                          [] { Debug::LogWarning("reward_closed_succeeded_and_rewarded"); });
}

void ExampleGameStarter::ShowCollapsibleBannerAds() {
    AdsManager::Instance()->ShowCollapsibleBanner(
        "collapsible_banner_placement", [] { Debug::LogWarning("collapsible open"); },
        [] { Debug::LogWarning("collapsible closed"); }, 0);
}

void ExampleGameStarter::ShowBanner() {
    AdsManager::Instance()->SetBannerVisibility(true);
}

void ExampleGameStarter::HideBanner() {
    AdsManager::Instance()->SetBannerVisibility(false);
}

} // namespace platform
