// The driver's look at the platform services:
// - `events` prints how many analytics events went out since the previous `events`, then one line
//   each: the event name, and its parameters as JSON when it has any;
// - `ads` prints what the ad networks do and what is on screen; `ads fill`, `ads nofill` and
//   `ads fail` change how the networks answer from now on (ads load; no ad loads; ads load but fail
//   to display), and `ads close` closes the full-screen ad on screen, a rewarded one earning its
//   reward when it has been watched to the end;
// - `network on` and `network off` switch the device's reachability; while it is off, the networks
//   cannot reach their servers, so no load fills (an ad loaded before stays loaded);
// - `events file` prints the events the analytics log file in the data folder holds, the same way,
//   and whether its last lines are the events this run logged.
//
// In the running game the two ad networks fill: ads load after a short latency (UseFillingAdNetworks).
#include "app/PlatformCommands.h"

#include "app/DriverCommands.h"
#include "app/FrameLoop.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/PlaceholderAdPage.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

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

bool Offline() {
    return engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
}

// The networks answer loads as `mode` says while the device is online; offline, every load fails
// with a network error.
void ApplyFill(Fill mode) {
    fillMode = mode;
    const bool fills = mode != Fill::NoFill && !Offline();
    engine::sdk::DirectLoadScript direct;
    direct.frames = LoadLatencyFrames;
    direct.collapsible = true;
    direct.fill = fills;
    engine::sdk::MediationLoadScript mediation;
    mediation.frames = LoadLatencyFrames;
    mediation.fill = fills;
    if (Offline()) {
        direct.error = engine::sdk::AdError{2, "Network error."};
        mediation.error = engine::sdk::MediationErrorInfo{-1009, "No network"};
    }
    auto& directSdk = ScriptedDirectAdSdk::Instance();
    auto& mediationSdk = ScriptedMediationSdk::Instance();
    directSdk.ScriptDefaultLoad(direct);
    mediationSdk.ScriptDefaultLoad(mediation);
    // A shown ad makes its impression and its revenue as it comes up.
    directSdk.ScriptPaidOnDisplay(engine::sdk::AdValue{AdRevenueMicros, "USD"});
    mediationSdk.ScriptRevenueOnDisplay(
        engine::sdk::MediationAdInfo{"", "Placeholder network", AdRevenueMicros / 1e6});
    if (mode == Fill::Fail) {
        directSdk.ScriptDefaultShowFailure(engine::sdk::AdError{0, "Internal error."});
        mediationSdk.ScriptDefaultDisplayFailure(engine::sdk::MediationErrorInfo{-1, "Display failed"});
    } else {
        directSdk.ScriptDefaultShowFailure(std::nullopt);
        mediationSdk.ScriptDefaultDisplayFailure(std::nullopt);
    }
}

std::string FillText() {
    const char* mode = "";
    switch (fillMode) {
    case Fill::Fill:
        mode = "ads load";
        break;
    case Fill::NoFill:
        mode = "no ad loads";
        break;
    case Fill::Fail:
        mode = "ads load and fail to display";
        break;
    }
    return Offline() && fillMode != Fill::NoFill ? std::string(mode) + " once the network is on" : mode;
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
};

platform::AdsManager* Manager() {
    return engine::FindObjectOfType<platform::AdsManager>(true);
}

std::optional<OnScreen> Shown() {
    auto& direct = ScriptedDirectAdSdk::Instance();
    if (direct.IsShowingAd())
        return OnScreen{direct.ShownAdKind(), direct.ShownForSeconds().value_or(0), true};
    auto& mediation = ScriptedMediationSdk::Instance();
    if (auto kind = mediation.ShownAdKind())
        return OnScreen{KindText(*kind), mediation.ShownForSeconds().value_or(0), false};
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
    // The ad paid its revenue as it came up (ApplyFill).
    if (shown->direct) {
        auto& direct = ScriptedDirectAdSdk::Instance();
        if (watched) direct.EarnReward();
        direct.CloseShownAd();
    } else {
        auto& mediation = ScriptedMediationSdk::Instance();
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
    ApplyFill(fillMode);
    out << "network: " << args[0] << "\n";
    return true;
}

// One line of the analytics log file, described as `events` describes a logged event; empty when
// the line is no event.
std::string DescribeFileLine(const std::string& line) {
    auto json = nlohmann::ordered_json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("name") || !json["name"].is_string())
        return "";
    std::string text = json["name"].get<std::string>();
    auto params = json.value("params", nlohmann::ordered_json::object());
    if (params.is_object() && !params.empty())
        text += " " + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text;
}

bool EventsFile(std::ostream& out, std::string& error) {
    const std::string path =
        engine::Files::Join(engine::Application::PersistentDataPath(), engine::sdk::LocalAnalytics::FileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "there is no analytics log file in the data folder";
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(DescribeFileLine(line));
    out << "events file: " << lines.size() << "\n";
    for (const auto& line : lines)
        out << line << "\n";
    // This run's events are the file's last lines; earlier launches wrote the ones before.
    const auto& logged = engine::sdk::LocalAnalytics::Instance().Events();
    size_t same = 0;
    if (logged.size() <= lines.size()) {
        const size_t first = lines.size() - logged.size();
        while (same < logged.size() &&
               lines[first + same] == engine::sdk::LocalAnalytics::Describe(logged[same]))
            ++same;
    }
    if (same == logged.size())
        out << "events file: ends with the " << logged.size() << " events of this run\n";
    else
        out << "events file: differs from the " << logged.size() << " events of this run at event "
            << same + 1 << "\n";
    return true;
}

bool Events(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.size() == 1 && args[0] == "file") return EventsFile(out, error);
    if (!args.empty()) {
        error = "events takes no argument or file";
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
    // The page's close button closes the ad as `ads close` does, saying so in the log.
    platform::PlaceholderAdPage::onClose = [] {
        std::ostringstream said;
        std::string error;
        if (!CloseShown(said, error)) return;
        std::string line = said.str();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        engine::Debug::Log(line);
    };
    // The app is paused while the ad shows, so the page takes the window's taps itself.
    FrameLoop::SetPausedOverlay({platform::PlaceholderAdPage::IsShowing, platform::PlaceholderAdPage::Refresh,
                                 [](engine::Vector2 at) { platform::PlaceholderAdPage::Tap(at); }});
}

} // namespace app
