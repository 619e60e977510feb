/*
 * Plays the mediation network from scripts, with ads known by kind and unit id instead of as
 * objects. Load marks a unit ready once its scripted answer arrives, Show uses that readiness up
 * and fills the single shown slot, and CloseShownAd empties it. Notifications go out through
 * DeliverLater and are raised on the one instance that Instance() returns, while the state lives
 * apart from it in Net(). Banners are plain entries in a map that change at once, with no load of
 * their own.
 */
#include "engine/sdk/ads/ScriptedMediationSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/sdk/ads/AdTiming.h"

#include <utility>

namespace engine::sdk {

using ads_detail::DeliverLater;

namespace {

using UnitKey = std::pair<MediationAdKind, std::string>;

// Made by the first Load or Show of a kind and unit. A filled answer sets ready; a new Load, or a
// Show that gets past the first two checks, clears it.
struct UnitState {
    bool ready = false;
    // Tells an answer to an earlier load from the answer to the latest.
    int loadSerial = 0;
    // What the last filled load reported; later notifications about the ad carry it.
    MediationAdInfo info;
};

// Holds its own copy of the ad information, so loading the same unit again while its ad shows does
// not alter what the shown ad reports.
struct Shown {
    MediationAdKind kind;
    std::string unit;
    MediationAdInfo info;
    double since = 0;
};

struct Network {
    struct InitScript {
        bool completes = true;
        int frames = 1;
    } init;
    bool initialized = false;
    std::map<UnitKey, MediationLoadScript> loads;
    std::map<UnitKey, MediationErrorInfo> displayFailures;
    std::optional<MediationLoadScript> defaultLoad;
    std::optional<MediationErrorInfo> defaultDisplayFailure;
    std::optional<MediationAdInfo> revenueOnDisplay;
    std::map<UnitKey, UnitState> units;
    std::optional<Shown> shown;
    std::map<std::string, MediationBannerState> banners;
    std::vector<MediationCall> calls;
};

Network& Net() {
    static Network network;
    return network;
}

// Calls that concern no ad kind, such as the banner ones, are recorded as Interstitial; the kind
// says nothing there.
void Record(std::string method, const std::string& unit, MediationAdKind kind = MediationAdKind::Interstitial,
            std::string detail = {}) {
    Net().calls.push_back({std::move(method), unit, kind, std::move(detail)});
}

// The unit's own script comes first, then the default; with neither, the load fails.
MediationLoadScript LoadScriptFor(const UnitKey& key) {
    auto it = Net().loads.find(key);
    if (it != Net().loads.end()) return it->second;
    if (Net().defaultLoad) return *Net().defaultLoad;
    MediationLoadScript script;
    script.fill = false;
    return script;
}

// Reports a failed show in a later drain, never inside Show itself. The arguments are copied into
// the delivery, so the information pointer a listener gets is valid only during the call.
void FailDisplay(MediationAdKind kind, const std::string& unit, MediationErrorInfo error,
                 std::optional<MediationAdInfo> info) {
    DeliverLater(0, [kind, unit, error, info] {
        ScriptedMediationSdk::Instance().Events(kind).OnDisplayFailed.Invoke(unit, error,
                                                                             info ? &*info : nullptr);
    });
}

} // namespace

IMediationSdk& IMediationSdk::Current() {
    return ScriptedMediationSdk::Instance();
}

// The hook calls Clear and not just a reset of Net(), because the listeners live in this object
// and have to go as well. The object is never freed, so the hook's pointer stays valid.
ScriptedMediationSdk& ScriptedMediationSdk::Instance() {
    static ScriptedMediationSdk* instance = [] {
        auto* made = new ScriptedMediationSdk();
        Engine::AddResetHook("engine.sdk.ads.mediation", [made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

void ScriptedMediationSdk::InitializeSdk() {
    Record("InitializeSdk", "");
    auto init = Net().init;
    if (!init.completes) return;
    DeliverLater(init.frames, [] {
        // Set before the notification, so a listener that asks IsInitialized gets true.
        Net().initialized = true;
        Instance().OnSdkInitialized.Invoke();
    });
}

bool ScriptedMediationSdk::IsInitialized() const {
    return Net().initialized;
}

// Makes the unit unready until the answer arrives, even if it had an ad. The script is fixed here,
// at the call.
void ScriptedMediationSdk::Load(MediationAdKind kind, const std::string& unitId) {
    Record("Load", unitId, kind);
    UnitKey key{kind, unitId};
    UnitState& unit = Net().units[key];
    unit.ready = false;
    // With two loads in a row the first answer carries 1 while the unit stands at 2, so it is
    // dropped and only the second is reported.
    int serial = ++unit.loadSerial;
    MediationLoadScript script = LoadScriptFor(key);
    // Overwrites the scripted id, so one default script can serve many units and each reports its
    // own.
    script.info.AdUnitIdentifier = unitId;
    DeliverLater(script.frames, [key, serial, script] {
        // Looked up again and not captured by reference, because a Clear in between destroys the
        // entry.
        UnitState& state = Net().units[key];
        if (state.loadSerial != serial) return;
        MediationAdEvents& events = Instance().Events(key.first);
        if (!script.fill) {
            events.OnLoadFailed.Invoke(key.second, script.error);
            return;
        }
        // Readiness and information are stored before OnLoaded, so a listener may call Show
        // straight from it.
        state.ready = true;
        state.info = script.info;
        events.OnLoaded.Invoke(key.second, &script.info);
    });
}

// Searches without creating an entry; a unit that was never loaded is not ready. The answer does
// not depend on whether another ad is showing.
bool ScriptedMediationSdk::IsReady(MediationAdKind kind, const std::string& unitId) const {
    auto it = Net().units.find({kind, unitId});
    return it != Net().units.end() && it->second.ready;
}

// Checks in a fixed order, and the order decides what a failure costs. An unready unit fails with
// -1 and null information. If another ad is showing, the show fails with -2 and the unit stays
// ready for a later try. Past that point the ad is used up, even when a scripted failure stops it.
void ScriptedMediationSdk::Show(MediationAdKind kind, const std::string& unitId) {
    Record("Show", unitId, kind);
    auto& net = Net();
    UnitKey key{kind, unitId};
    UnitState& unit = net.units[key];
    if (!unit.ready) {
        FailDisplay(kind, unitId, {-1, "Ad not ready"}, std::nullopt);
        return;
    }
    if (net.shown) {
        FailDisplay(kind, unitId, {-2, "Another ad is already showing"}, unit.info);
        return;
    }
    unit.ready = false;
    if (auto it = net.displayFailures.find(key); it != net.displayFailures.end()) {
        FailDisplay(kind, unitId, it->second, unit.info);
        return;
    }
    if (net.defaultDisplayFailure) {
        FailDisplay(kind, unitId, *net.defaultDisplayFailure, unit.info);
        return;
    }
    net.shown = Shown{kind, unitId, unit.info, Time::RealSeconds()};
    DeliverLater(0, [kind, unitId, info = unit.info] {
        Instance().Events(kind).OnDisplayed.Invoke(unitId, &info);
        // The impression's revenue, reported while the app still runs.
        if (auto paid = Net().revenueOnDisplay) {
            paid->AdUnitIdentifier = unitId;
            Instance().Events(kind).OnRevenuePaid.Invoke(unitId, &*paid);
        }
        // A close that came before this report leaves the app running.
        const auto& shown = Net().shown;
        // Checked after the notifications, so a close made by one of their listeners also keeps
        // the app from being paused.
        if (shown && shown->kind == kind && shown->unit == unitId) ads_detail::PauseForFullScreenAd();
    });
}

// Creating the same unit again starts over: the new entry replaces the old one with its parameters
// and color.
void ScriptedMediationSdk::CreateBanner(const std::string& unitId, MediationBannerPosition position) {
    Record("CreateBanner", unitId, MediationAdKind::Interstitial,
           position == MediationBannerPosition::TopCenter ? "TopCenter" : "BottomCenter");
    MediationBannerState banner;
    banner.position = position;
    Net().banners[unitId] = banner;
}

// Recorded as "key=value" even when the unit has no banner, but kept only when it has one, so
// CreateBanner has to come first.
void ScriptedMediationSdk::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                   const std::string& value) {
    Record("SetBannerExtraParameter", unitId, MediationAdKind::Interstitial, key + "=" + value);
    if (auto it = Net().banners.find(unitId); it != Net().banners.end())
        it->second.extraParameters[key] = value;
}

void ScriptedMediationSdk::ShowBanner(const std::string& unitId) {
    Record("ShowBanner", unitId);
    if (auto it = Net().banners.find(unitId); it != Net().banners.end()) it->second.visible = true;
}

void ScriptedMediationSdk::HideBanner(const std::string& unitId) {
    Record("HideBanner", unitId);
    if (auto it = Net().banners.find(unitId); it != Net().banners.end()) it->second.visible = false;
}

// The record holds the color as red, green, blue and alpha, separated by commas.
void ScriptedMediationSdk::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    Record("SetBannerBackgroundColor", unitId, MediationAdKind::Interstitial,
           ToText(color.r) + "," + ToText(color.g) + "," + ToText(color.b) + "," + ToText(color.a));
    if (auto it = Net().banners.find(unitId); it != Net().banners.end()) it->second.backgroundColor = color;
}

// Any negative width means the whole screen. A 1080 pixel screen at 480 dpi is 360 wide and gives
// 50; a 1600 pixel screen at 320 dpi is 800 wide, past the limit of 728, and gives 90. The result
// is not in pixels.
float ScriptedMediationSdk::GetAdaptiveBannerHeight(float width) const {
    float widthDp = width < 0 ? static_cast<float>(Screen::Width()) / GetScreenDensity() : width;
    return widthDp >= 728 ? 90.0f : 50.0f;
}

// 160 dpi counts as 1, so 480 dpi gives 3. An unknown dpi of 0 gives 1, which keeps the division
// in GetAdaptiveBannerHeight valid.
float ScriptedMediationSdk::GetScreenDensity() const {
    return Screen::Dpi() > 0 ? Screen::Dpi() / 160.0f : 1.0f;
}

void ScriptedMediationSdk::ScriptInitialization(bool completes, int frames) {
    Net().init = {completes, frames};
}

void ScriptedMediationSdk::ScriptLoad(MediationAdKind kind, const std::string& unitId,
                                      MediationLoadScript script) {
    Net().loads[{kind, unitId}] = std::move(script);
}

// Comes into play only when the unit is ready and no other ad shows; otherwise Show reports -1 or
// -2 instead. It stays in force until Clear.
void ScriptedMediationSdk::ScriptDisplayFailure(MediationAdKind kind, const std::string& unitId,
                                                MediationErrorInfo error) {
    Net().displayFailures[{kind, unitId}] = std::move(error);
}

void ScriptedMediationSdk::ScriptDefaultLoad(std::optional<MediationLoadScript> script) {
    Net().defaultLoad = std::move(script);
}

void ScriptedMediationSdk::ScriptDefaultDisplayFailure(std::optional<MediationErrorInfo> error) {
    Net().defaultDisplayFailure = std::move(error);
}

void ScriptedMediationSdk::ScriptRevenueOnDisplay(std::optional<MediationAdInfo> paid) {
    Net().revenueOnDisplay = std::move(paid);
}

std::optional<MediationAdKind> ScriptedMediationSdk::ShownAdKind() const {
    if (!Net().shown) return std::nullopt;
    return Net().shown->kind;
}

std::optional<double> ScriptedMediationSdk::ShownForSeconds() const {
    if (!Net().shown) return std::nullopt;
    return Time::RealSeconds() - Net().shown->since;
}

bool ScriptedMediationSdk::IsShowingAd() const {
    return Net().shown.has_value();
}

// Does not mark the reward as given, so each call while the ad shows pays again. Unit and
// information are copied, so a close before the delivery does not lose it.
bool ScriptedMediationSdk::GrantReward(MediationReward reward) {
    auto& shown = Net().shown;
    if (!shown || shown->kind != MediationAdKind::Rewarded) return false;
    DeliverLater(0, [unit = shown->unit, info = shown->info, reward] {
        Instance().Events(MediationAdKind::Rewarded).OnReceivedReward.Invoke(unit, reward, &info);
    });
    return true;
}

bool ScriptedMediationSdk::ClickShownAd() {
    auto& shown = Net().shown;
    if (!shown) return false;
    DeliverLater(0, [kind = shown->kind, unit = shown->unit, info = shown->info] {
        Instance().Events(kind).OnClicked.Invoke(unit, &info);
    });
    return true;
}

// The slot is moved out before it is reset, because the report still needs its unit and
// information. It is free by the time OnHidden arrives, so a listener can show the next ad from
// there.
bool ScriptedMediationSdk::CloseShownAd() {
    auto& net = Net();
    if (!net.shown) return false;
    Shown closed = std::move(*net.shown);
    net.shown.reset();
    ads_detail::ResumeAfterFullScreenAd();
    DeliverLater(0, [closed] { Instance().Events(closed.kind).OnHidden.Invoke(closed.unit, &closed.info); });
    return true;
}

// Needs neither a loaded nor a shown ad. The information is passed on as given, without filling in
// the unit id, and none arrives as null.
void ScriptedMediationSdk::PayRevenue(MediationAdKind kind, const std::string& unitId,
                                      std::optional<MediationAdInfo> info) {
    DeliverLater(0, [kind, unitId, info] {
        Instance().Events(kind).OnRevenuePaid.Invoke(unitId, info ? &*info : nullptr);
    });
}

void ScriptedMediationSdk::PayBannerRevenue(const std::string& unitId, std::optional<MediationAdInfo> info) {
    DeliverLater(0,
                 [unitId, info] { Instance().OnBannerRevenuePaid.Invoke(unitId, info ? &*info : nullptr); });
}

// Returns a copy, while Banners refers to the live map and sees later changes.
std::optional<MediationBannerState> ScriptedMediationSdk::Banner(const std::string& unitId) const {
    auto it = Net().banners.find(unitId);
    if (it == Net().banners.end()) return std::nullopt;
    return it->second;
}

const std::map<std::string, MediationBannerState>& ScriptedMediationSdk::Banners() const {
    return Net().banners;
}

const std::vector<MediationCall>& ScriptedMediationSdk::Calls() const {
    return Net().calls;
}

std::vector<MediationCall> ScriptedMediationSdk::CallsOf(const std::string& method) const {
    std::vector<MediationCall> out;
    for (const auto& call : Net().calls)
        if (call.method == method) out.push_back(call);
    return out;
}

// The listeners are dropped along with the state, so whoever still wants notifications has to
// subscribe again.
void ScriptedMediationSdk::Clear() {
    Net() = Network{};
    ClearEvents();
}

} // namespace engine::sdk
