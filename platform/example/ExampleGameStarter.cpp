/*
 * Starts the ad, analytics and remote configuration services in a chain. Awake initializes the ads
 * manager, hooks its revenue and impression events to analytics and then starts analytics; the
 * ready signal starts the remote configuration, and the end of its fetch applies the ad tuning.
 * The two callbacks of the chain are attached before the service that calls them is initialized,
 * so an early signal is not lost. The show and hide operations take no part in the chain and go
 * straight to the ads manager.
 */
#include "platform/example/ExampleGameStarter.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/RemoteAdTuning.h"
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

// The placement becomes part of the event name: a placement "shop" is logged as "impr_inter_shop"
// and so counted apart from the others.
void OnInterImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_inter_" + placement);
}

void OnRewardImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_reward_" + placement);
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
    // The ad events are static and outlive this component. The three handlers are added together,
    // so finding the first one means all are present, and a second Awake does not log each revenue
    // and impression twice.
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

// The flag is ignored, so the tuning is applied whichever value the fetch reports.
void ExampleGameStarter::OnRemoteConfigFetched(bool) {
    // Unlike the game's start-up: no banner logs, and app-open ads are locked only from 100000 s.
    RemoteAdTuning{100000, false}.Apply(*AdsManager::Instance());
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
