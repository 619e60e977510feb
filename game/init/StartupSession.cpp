/*
 * Keeps the start-up's state outside any scene and links the ad, analytics and configuration
 * services through plain function pointers. Analytics being ready starts the configuration fetch;
 * its completion, or the timeout in InitAds, applies the tuning and then wakes the owner. Two
 * flags in the shared Session keep the subscriptions and the tuning from being done twice.
 */
#include "game/init/StartupSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/attribution/Attribution.h"
#include "game/init/InitAds.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/RemoteAdTuning.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/analytics/RemoteConfigManager.h"

namespace game {

using platform::AdsManager;
using platform::AnalyticsManager;
using platform::RemoteConfigManager;

namespace {

struct Session {
    bool forwarding = false;
    bool fetchHandled = false;
    engine::Ref<InitAds> owner;
};

Session& State() {
    static Session* session = [] {
        auto* made = new Session();
        // The reset assigns a fresh Session into the same object, so references from State() stay
        // valid while the flags and owner are cleared.
        engine::Engine::AddResetHook("game.StartupSession", [made] { *made = Session{}; });
        return made;
    }();
    return *session;
}

void OnRevenue(const std::string& tag, const std::string& placement, const std::string& adUnit,
               const std::string& network, const std::string& format, double revenue,
               const std::string& currency) {
    // The tag "max" picks the first source name; any other tag counts as AdMob.
    engine::sdk::AdRevenue record(tag == "max" ? "applovin_max_sdk" : "admob_sdk");
    record.SetRevenue(revenue, currency);
    record.SetAdRevenueNetwork(network);
    record.SetAdRevenueUnit(adUnit);
    record.SetAdRevenuePlacement(placement);
    engine::sdk::AttributionSdk::Current().Track(record);
    AnalyticsManager::Instance()->LogEventAdsRevenue(placement, adUnit, network, format, revenue, currency);
}

void OnInterImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_inter_" + placement);
}

// The placement becomes part of the event name: "buy_item" is logged as "impr_reward_buy_item".
void OnRewardImpression(const std::string& placement) {
    AnalyticsManager::Instance()->LogEvent("impr_reward_" + placement);
}

} // namespace

void StartupSession::ForwardAdNotifications() {
    Session& session = State();
    if (session.forwarding) return;
    session.forwarding = true;
    AdsManager::OnAdsRevenueRecordedEvent.Add(&OnRevenue);
    AdsManager::OnInterstitialAdRecordImpression.Add(&OnInterImpression);
    AdsManager::OnRewardedAdRecordImpression.Add(&OnRewardImpression);
}

void StartupSession::Begin(InitAds* owner) {
    // Each call replaces the owner but the listener is added once, so a newer start-up component
    // takes over the notice.
    State().owner = owner;
    auto& ready = AnalyticsManager::Instance()->OnAnalyticsReady;
    if (!ready.Contains(&StartupSession::OnAnalyticsReady)) ready.Add(&StartupSession::OnAnalyticsReady);
}

void StartupSession::OnAnalyticsReady() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Set before Initialize, so a fetch that completes early still reaches the handler.
    remote->OnFetchCompleted = &StartupSession::OnRemoteConfigFetched;
    remote->Initialize();
    AnalyticsManager::Instance()->SetUserId(engine::Application::DeviceUniqueIdentifier());
}

bool StartupSession::FetchHandled() {
    return State().fetchHandled;
}

void StartupSession::OnRemoteConfigFetched(bool) {
    Session& session = State();
    // The first report wins, be it the fetch or the timeout, and its result is not looked at.
    if (session.fetchHandled) return;
    session.fetchHandled = true;

    platform::RemoteAdTuning{}.Apply(*AdsManager::Instance());
    // Told after the tuning is applied, so the ad tries run with the new values; an owner that is
    // gone is skipped.
    if (InitAds* owner = session.owner.get()) owner->StartAppOpenRoutine();
}

} // namespace game
