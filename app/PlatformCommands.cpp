// The driver's look at the platform services:
// - `events` prints how many analytics events went out since the previous `events`, then one line
//   each: the event name, and its parameters as JSON when it has any;
// - `ads` prints what the ad networks do and what is on screen; `ads fill`, `ads nofill` and
//   `ads fail` change how the networks answer from now on (ads load; no ad loads; ads load but fail
//   to display), and `ads close` closes the full-screen ad on screen, a rewarded one earning its
//   reward when it has been watched to the end;
// - `network on` and `network off` switch the device's reachability.
//
// In the running game the two ad networks fill: ads load after a short latency (UseFillingAdNetworks).
#include "app/PlatformCommands.h"

#include "app/DriverCommands.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/PlaceholderAdPage.h"

#include <ostream>

namespace app {

namespace {

using engine::sdk::MediationAdKind;
using engine::sdk::ScriptedDirectAdSdk;
using engine::sdk::ScriptedMediationSdk;

// Frames a load takes to answer.
constexpr int LoadLatencyFrames = 30;
// Real seconds a rewarded ad must be watched to earn its reward.
constexpr double WatchSeconds = 5;
// What a shown ad earns.
constexpr int64_t AdRevenueMicros = 1500;

enum class Fill { Fill, NoFill, Fail };
Fill fillMode = Fill::Fill;

void ApplyFill(Fill mode) {
    fillMode = mode;
    engine::sdk::DirectLoadScript direct;
    direct.frames = LoadLatencyFrames;
    direct.collapsible = true;
    direct.fill = mode != Fill::NoFill;
    engine::sdk::MediationLoadScript mediation;
    mediation.frames = LoadLatencyFrames;
    mediation.fill = mode != Fill::NoFill;
    auto& directSdk = ScriptedDirectAdSdk::Instance();
    auto& mediationSdk = ScriptedMediationSdk::Instance();
    directSdk.ScriptDefaultLoad(direct);
    mediationSdk.ScriptDefaultLoad(mediation);
    if (mode == Fill::Fail) {
        directSdk.ScriptDefaultShowFailure(engine::sdk::AdError{0, "Internal error."});
        mediationSdk.ScriptDefaultDisplayFailure(engine::sdk::MediationErrorInfo{-1, "Display failed"});
    } else {
        directSdk.ScriptDefaultShowFailure(std::nullopt);
        mediationSdk.ScriptDefaultDisplayFailure(std::nullopt);
    }
}

const char* FillText() {
    switch (fillMode) {
    case Fill::Fill:
        return "ads load";
    case Fill::NoFill:
        return "no ad loads";
    case Fill::Fail:
        return "ads load and fail to display";
    }
    return "";
}

const char* KindText(MediationAdKind kind) {
    switch (kind) {
    case MediationAdKind::Interstitial:
        return "interstitial";
    case MediationAdKind::Rewarded:
        return "rewarded";
    case MediationAdKind::AppOpen:
        return "app-open";
    }
    return "";
}

struct OnScreen {
    std::string kind;
    double seconds = 0;
    bool direct = false;
    std::string unit;
    MediationAdKind mediationKind = MediationAdKind::Interstitial;
};

platform::AdsManager* Manager() {
    return engine::FindObjectOfType<platform::AdsManager>(true);
}

std::string ShownMediationUnit(MediationAdKind kind) {
    auto* manager = Manager();
    if (!manager || !manager->adUnitIds) return "";
    const auto& ids = *manager->adUnitIds;
    return kind == MediationAdKind::Interstitial ? ids.applovinInter
           : kind == MediationAdKind::Rewarded   ? ids.applovinReward
                                                 : ids.applovinAppOpen;
}

std::optional<OnScreen> Shown() {
    auto& direct = ScriptedDirectAdSdk::Instance();
    if (direct.IsShowingAd())
        return OnScreen{direct.ShownAdKind(), direct.ShownForSeconds().value_or(0), true,
                        direct.ShownAdUnitId(), MediationAdKind::Interstitial};
    auto& mediation = ScriptedMediationSdk::Instance();
    if (auto kind = mediation.ShownAdKind())
        return OnScreen{KindText(*kind), mediation.ShownForSeconds().value_or(0), false,
                        ShownMediationUnit(*kind), *kind};
    return std::nullopt;
}

bool BannerShown() {
    auto* manager = Manager();
    if (!manager) return false;
    if (manager->useAdmobBanner && manager->adaptiveBanner->IsShowing() &&
        manager->adaptiveBanner->IsLoaded())
        return true;
    if (!manager->useApplovinBanner || !manager->adUnitIds) return false;
    auto banner = ScriptedMediationSdk::Instance().Banner(manager->adUnitIds->applovinBanner);
    return banner && banner->visible;
}

bool CloseShown(std::ostream& out, std::string& error) {
    auto shown = Shown();
    if (!shown) {
        error = "no full-screen ad is on screen";
        return false;
    }
    bool watched = shown->kind == "rewarded" && shown->seconds >= WatchSeconds;
    // An ad that was on screen has made its impression and its revenue.
    if (shown->direct) {
        auto& direct = ScriptedDirectAdSdk::Instance();
        direct.EmitImpression(shown->unit);
        direct.EmitPaid(shown->unit, {AdRevenueMicros, "USD"});
        if (watched) direct.EarnReward();
        direct.CloseShownAd();
    } else {
        auto& mediation = ScriptedMediationSdk::Instance();
        mediation.PayRevenue(
            shown->mediationKind, shown->unit,
            engine::sdk::MediationAdInfo{shown->unit, "Placeholder network", AdRevenueMicros / 1e6});
        if (watched) mediation.GrantReward();
        mediation.CloseShownAd();
    }
    out << "ads: closed the " << shown->kind << " ad" << (watched ? ", reward earned" : "") << "\n";
    return true;
}

bool Ads(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.size() > 1) {
        error = "ads takes at most one argument: fill, nofill, fail or close";
        return false;
    }
    if (args.empty()) {
        out << "ads: " << FillText() << "\n";
        auto shown = Shown();
        if (shown)
            out << "on screen: " << shown->kind << " ad, "
                << engine::ToText(static_cast<float>(shown->seconds)) << " s"
                << (shown->kind == "rewarded" ? " of " + engine::ToText(static_cast<float>(WatchSeconds))
                                              : "")
                << "\n";
        else
            out << "on screen: no ad\n";
        out << "banner: " << (BannerShown() ? "shown" : "hidden") << "\n";
        if (auto* manager = Manager())
            out << "interstitials: " << engine::ToText(manager->interAdsInterval) << " s apart, "
                << (manager->interAdsIntervalCompleted > 0 ? "locked" : "free") << "\n";
        return true;
    }
    const std::string& what = args[0];
    if (what == "close") return CloseShown(out, error);
    if (what == "fill")
        ApplyFill(Fill::Fill);
    else if (what == "nofill")
        ApplyFill(Fill::NoFill);
    else if (what == "fail")
        ApplyFill(Fill::Fail);
    else {
        error = "ads takes fill, nofill, fail or close";
        return false;
    }
    out << "ads: " << FillText() << "\n";
    return true;
}

bool Network(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
        error = "network takes on or off";
        return false;
    }
    bool on = args[0] == "on";
    engine::Application::SetInternetReachability(
        on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
           : engine::NetworkReachability::NotReachable);
    out << "network: " << args[0] << "\n";
    return true;
}

bool Events(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (!args.empty()) {
        error = "events takes no argument";
        return false;
    }
    auto events = engine::sdk::LocalAnalytics::Instance().TakeNewEvents();
    out << "events: " << events.size() << "\n";
    for (const auto& event : events)
        out << engine::sdk::LocalAnalytics::Describe(event) << "\n";
    return true;
}

const DriverModule platformCommands([] {
    RegisterDriverCommand("events", Events);
    RegisterDriverCommand("ads", Ads);
    RegisterDriverCommand("network", Network);
});

} // namespace

void UseFillingAdNetworks() {
    ApplyFill(Fill::Fill);
    platform::PlaceholderAdPage::enabled = true;
    platform::PlaceholderAdPage::watchSeconds = static_cast<float>(WatchSeconds);
}

} // namespace app
