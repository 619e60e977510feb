/*
 * Plays the direct ad network from scripts. A call is recorded, its outcome is picked from the
 * scripts, and the answer goes out later through DeliverLater, with the game's callbacks run
 * inside OffFrame. The state is one Network, reached through Net(); it holds ads weakly, so the
 * game's own pointers keep them alive. A full-screen ad is made when its load is answered, passes
 * through BeginShow into the single shown slot, and holds that slot until CloseShownAd or a reset.
 * Scripts are read when the call is made, so they have to be set before it.
 */
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/sdk/ads/AdTiming.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::sdk {

using ads_detail::DeliverLater;

namespace {

constexpr const char* CallbackName = "a direct ad network callback";

// What the stand-in knows of every ad object it made, whatever its kind.
struct AdState {
    virtual ~AdState() = default;
    std::string unit;
    // Stays set once set. Reports still waiting look at it when their turn comes and drop
    // themselves.
    bool destroyed = false;
};

struct FullScreenState : AdState {
    // An ad shows once, whether or not its one show worked.
    bool showAttempted = false;
};

struct Shown {
    // Weak, so the slot does not keep an ad alive that the game has let go of. The slot itself
    // stays taken until it is closed.
    std::weak_ptr<FullScreenAd> ad;
    std::string unit;
    // Null for interstitial and app-open ads, and for a rewarded ad whose reward was already
    // given; EarnReward pays only when it is set.
    std::function<void(const Reward&)> onEarned;
    std::string kind;
    // Real time of the Show call, which comes before the OnOpened report.
    double since = 0;
};

struct Network {
    struct InitScript {
        bool completes = true;
        int frames = 1;
    } init;
    // Keyed by unit id alone, so one script serves full-screen ads and banners with that id alike.
    std::map<std::string, DirectLoadScript> loads;
    std::map<std::string, AdError> showFailures;
    std::optional<DirectLoadScript> defaultLoad;
    std::optional<AdError> defaultShowFailure;
    std::optional<AdValue> paidOnDisplay;
    // In order of creation; the searches for the newest ad walk it backwards and rely on that.
    std::vector<std::weak_ptr<DirectAd>> ads;
    std::optional<Shown> shown;
    std::vector<DirectAdCall> calls;
};

// The first call allocates the state and registers the reset hook. The object is never freed and a
// reset assigns over it, so the hook's pointer and references from Net() stay valid, though what
// the containers held is gone.
Network& Net() {
    static Network* network = [] {
        auto* made = new Network();
        Engine::AddResetHook("engine.sdk.ads.direct", [made] { *made = Network{}; });
        return made;
    }();
    return *network;
}

void Record(std::string method, const std::string& unit, std::map<std::string, std::string> extras = {}) {
    Net().calls.push_back({std::move(method), unit, std::move(extras)});
}

bool IsTestUnit(const std::string& unit) {
    for (const char* id : {TestUnitIds::Banner, TestUnitIds::Interstitial, TestUnitIds::Rewarded,
                           TestUnitIds::AppOpen, TestUnitIds::Native})
        if (unit == id) return true;
    return false;
}

// Picks the outcome in order: the unit's own script, then the default, then the built-in answer.
// Test units skip the default, so they fill unless scripted by id. With no script and no default,
// any other unit fails after one frame with error 3, "No fill."
DirectLoadScript LoadScriptFor(const std::string& unit) {
    auto it = Net().loads.find(unit);
    if (it != Net().loads.end()) return it->second;
    if (Net().defaultLoad && !IsTestUnit(unit)) return *Net().defaultLoad;
    DirectLoadScript script;
    script.fill = IsTestUnit(unit);
    return script;
}

// A sideways cast: DirectAd and AdState are separate bases of the scripted classes. It gives null
// for an ad object not made here, and callers use the result unchecked, so only such ads may be
// tracked or reported on.
AdState* StateOf(DirectAd* ad) {
    return dynamic_cast<AdState*>(ad);
}

// Lets go of the entries of ads that are destroyed or that nobody holds any more: no report of
// theirs can be raised, and no query sees them.
void ForgetGoneAds() {
    std::erase_if(Net().ads, [](const std::weak_ptr<DirectAd>& weak) {
        auto ad = weak.lock();
        return !ad || StateOf(ad.get())->destroyed;
    });
}

// Prunes before adding, so the list does not grow with ads that were loaded and dropped over a
// long run.
void Track(std::shared_ptr<DirectAd> ad) {
    ForgetGoneAds();
    Net().ads.push_back(std::move(ad));
}

// Runs `raise` off-frame in a later drain, unless the ad is gone or destroyed by then, and then
// `after` back on the main thread.
template <typename Ad>
void RaiseLater(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> raise,
                std::function<void(Ad&)> after = {}) {
    // Holds the ad weakly, so a waiting report does not prolong its life.
    DeliverLater(0, [weak = std::weak_ptr<Ad>(ad), raise = std::move(raise), after = std::move(after)] {
        auto alive = weak.lock();
        // The locked pointer lasts to the end of the delivery, so a listener that drops the last
        // other reference does not free the ad in the middle of its own event.
        if (!alive || StateOf(alive.get())->destroyed) return;
        ads_detail::OffFrame(CallbackName, [&] { raise(*alive); });
        if (after) after(*alive);
    });
}

void BeginShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onEarned,
               std::string kind);

// Shared part of the three full-screen kinds. Objects must be owned by a shared_ptr, as
// LoadFullScreen makes them, because StartShow calls shared_from_this, which throws otherwise.
template <typename Base>
class ScriptedFullScreen : public Base,
                           public FullScreenState,
                           public std::enable_shared_from_this<ScriptedFullScreen<Base>> {
public:
    explicit ScriptedFullScreen(std::string unit_) { unit = std::move(unit_); }
    const std::string& AdUnitId() const override { return unit; }
    void Destroy() override {
        if (destroyed) return;
        // Set before ForgetGoneAds, which goes by this flag to remove the ad's own entry.
        destroyed = true;
        Record("Destroy", unit);
        ForgetGoneAds();
    }
    bool CanShowAd() const override { return !destroyed && !showAttempted; }

protected:
    void StartShow(std::function<void(const Reward&)> onEarned, std::string kind) {
        BeginShow(this->shared_from_this(), std::move(onEarned), std::move(kind));
    }
};

class ScriptedInterstitial final : public ScriptedFullScreen<InterstitialAd> {
public:
    using ScriptedFullScreen::ScriptedFullScreen;
    void Show() override { StartShow(nullptr, "interstitial"); }
};

class ScriptedAppOpen final : public ScriptedFullScreen<AppOpenAd> {
public:
    using ScriptedFullScreen::ScriptedFullScreen;
    void Show() override { StartShow(nullptr, "app-open"); }
};

class ScriptedRewarded final : public ScriptedFullScreen<RewardedAd> {
public:
    using ScriptedFullScreen::ScriptedFullScreen;
    void Show(std::function<void(const Reward&)> onEarned) override {
        // An empty callback is replaced by one that does nothing, because a null onEarned marks an
        // ad without a reward. EarnReward thus still returns true for a rewarded ad shown without
        // a callback.
        StartShow(
            onEarned ? std::move(onEarned) : [](const Reward&) {}, "rewarded");
    }
};

// Pixels per density-independent pixel, with 160 dpi as 1: a 320 dpi screen gives 2. An unknown
// dpi of 0 gives 1, which also keeps the division by it in HeightInPixels valid.
float Density() {
    return Screen::Dpi() > 0 ? Screen::Dpi() / 160.0f : 1.0f;
}

// The stand-in's sizing: adaptive banners grow with the width, within the usual banner heights.
float HeightInPixels(const AdSize& size) {
    float widthDp = size.width == AdSize::FullWidth ? static_cast<float>(Screen::Width()) / Density()
                                                    : static_cast<float>(size.width);
    float heightDp = 50;
    if (size.kind == AdSize::Kind::AnchoredAdaptive) {
        // In portrait, a 1080 pixel wide screen at 480 dpi is 360 dp wide, and 360 * 0.15 gives 54
        // dp, or 162 pixels. A width of 320 dp would give 48 and is raised to 50; from 600 dp on
        // the height stays at 90.
        heightDp = size.orientation == BannerOrientation::Portrait
                       ? std::clamp(std::round(widthDp * 0.15f), 50.0f, 90.0f)
                       : std::clamp(std::round(widthDp * 0.1f), 32.0f, 90.0f);
    }
    return heightDp * Density();
}

class ScriptedBanner final : public BannerView,
                             public AdState,
                             public std::enable_shared_from_this<ScriptedBanner> {
public:
    ScriptedBanner(std::string unit_, AdSize size_, AdPosition position_) : size(size_), position(position_) {
        unit = std::move(unit_);
    }
    const std::string& AdUnitId() const override { return unit; }

    void LoadAd(const AdRequest& request) override {
        if (destroyed) return;
        Record("BannerView.LoadAd", unit, request.extras);
        // A new load discards the old ad at once, so until the answer the banner counts as neither
        // loaded nor collapsible, and it may expand once more afterwards.
        loaded = collapsible = expanded = expandedThisLoad = false;
        // Numbers the loads so that only the latest is answered: if load 2 starts before the
        // answer to load 1 is delivered, that answer finds loadSerial at 2 and is dropped without
        // an event.
        int serial = ++loadSerial;
        // The presence of the key decides; its value is not looked at.
        bool wantsCollapsible = request.extras.count("collapsible") > 0;
        DirectLoadScript script = LoadScriptFor(unit);
        DeliverLater(script.frames, [weak = weak_from_this(), serial, wantsCollapsible, script] {
            auto self = weak.lock();
            if (!self || self->destroyed || self->loadSerial != serial) return;
            if (!script.fill) {
                ads_detail::OffFrame(CallbackName, [&] { self->OnLoadFailed.Invoke(script.error); });
                return;
            }
            // The state is set before OnLoaded is raised, so a listener that asks IsCollapsible
            // gets the answer for this load.
            self->loaded = true;
            self->collapsible = script.collapsible && wantsCollapsible;
            ads_detail::OffFrame(CallbackName, [&] { self->OnLoaded.Invoke(); });
            // Comes after OnLoaded, so listeners hear of the load before they hear of the
            // expansion.
            self->ExpandIfDue();
        });
    }
    void Show() override {
        if (destroyed) return;
        Record("BannerView.Show", unit);
        visible = true;
        ExpandIfDue();
    }
    // Changes nothing but visibility: the loaded ad stays, and a later Show brings it back without
    // opening the expanded content a second time.
    void Hide() override {
        if (destroyed) return;
        Record("BannerView.Hide", unit);
        visible = false;
    }
    void Destroy() override {
        if (destroyed) return;
        Record("BannerView.Destroy", unit);
        // Has to be set before ForgetGoneAds, which would otherwise keep this banner's entry.
        destroyed = true;
        visible = false;
        ForgetGoneAds();
    }
    bool IsCollapsible() const override { return !destroyed && loaded && collapsible; }
    float GetHeightInPixels() const override { return HeightInPixels(size); }

    // A collapsible banner opens its expanded content the first time it is on screen after a load.
    void ExpandIfDue() {
        if (!visible || !IsCollapsible() || expandedThisLoad) return;
        // Both flags change now although the report comes later, so a second Show before the
        // delivery does not raise it twice. CollapseBanner clears expanded but leaves
        // expandedThisLoad, which keeps the same load from opening again.
        expandedThisLoad = expanded = true;
        RaiseLater<ScriptedBanner>(shared_from_this(),
                                   [](ScriptedBanner& b) { b.OnExpandedOpened.Invoke(); });
    }

    AdSize size;
    AdPosition position;
    bool loaded = false;
    // Starts true, so a banner appears once loaded without a call to Show.
    bool visible = true;
    bool collapsible = false;
    bool expanded = false;
    bool expandedThisLoad = false;
    // Number of the latest load; 0 before the first.
    int loadSerial = 0;
};

// Settles the outcome of a show at once and reports it later. A destroyed ad is recorded but gets
// no event. The first failure that applies wins: already shown, another ad on screen, the unit's
// scripted failure, then the default one, which spares test units.
void BeginShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onEarned,
               std::string kind) {
    auto* state = dynamic_cast<FullScreenState*>(ad.get());
    Record("Show", state->unit);
    if (state->destroyed) return;
    std::optional<AdError> failure;
    auto& net = Net();
    if (!ad->CanShowAd())
        failure = AdError{1, "The ad has already been shown."};
    else if (net.shown)
        failure = AdError{2, "Another ad is already showing."};
    else if (auto it = net.showFailures.find(state->unit); it != net.showFailures.end())
        failure = it->second;
    else if (net.defaultShowFailure && !IsTestUnit(state->unit))
        failure = net.defaultShowFailure;
    // Set after the CanShowAd check, which reads it, and for failures too: an ad refused because
    // another was showing cannot be shown again and has to be loaded anew.
    state->showAttempted = true;
    if (failure) {
        RaiseLater<FullScreenAd>(ad, [error = *failure](FullScreenAd& a) { a.OnFailedToShow.Invoke(error); });
        return;
    }
    // The slot is taken at the call, before OnOpened is reported, so a second ad shown in the same
    // frame already fails with error 2.
    net.shown = Shown{ad, state->unit, std::move(onEarned), std::move(kind), Time::RealSeconds()};
    RaiseLater<FullScreenAd>(
        ad,
        [paid = net.paidOnDisplay](FullScreenAd& a) {
            a.OnOpened.Invoke();
            // The impression and its revenue, reported while the app still runs.
            if (paid) {
                a.OnImpression.Invoke();
                a.OnPaid.Invoke(*paid);
            }
        },
        [](FullScreenAd& a) {
            // A close that came before this report leaves the app running.
            const auto& shown = Net().shown;
            // Compares the ad object and not the unit id, so another ad of the same unit in the
            // slot is not mistaken for this one.
            if (shown && shown->ad.lock().get() == &a) ads_detail::PauseForFullScreenAd();
        });
}

// Answers a full-screen load of any kind. The ad is created at delivery, not at the request, and
// without a callback none is made. Only the callback receives a strong pointer to it: if it keeps
// no copy, the ad is gone when the delivery ends.
template <typename Ad, typename Scripted>
void LoadFullScreen(const char* method, const std::string& unit, AdLoadCallback<Ad> callback) {
    Record(method, unit);
    DirectLoadScript script = LoadScriptFor(unit);
    DeliverLater(script.frames, [unit, script, callback = std::move(callback)] {
        if (!callback) return;
        if (!script.fill) {
            ads_detail::OffFrame(CallbackName, [&] { callback(nullptr, script.error); });
            return;
        }
        auto ad = std::make_shared<Scripted>(unit);
        Track(ad);
        ads_detail::OffFrame(CallbackName, [&] { callback(ad, std::nullopt); });
    });
}

// The newest ad or banner of the unit that is still alive and not destroyed.
std::shared_ptr<DirectAd> NewestLive(const std::string& unit) {
    auto& ads = Net().ads;
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->AdUnitId() == unit && !StateOf(ad.get())->destroyed) return ad;
    return nullptr;
}

} // namespace

IDirectAdSdk& IDirectAdSdk::Current() {
    return ScriptedDirectAdSdk::Instance();
}

// Calls Net() so that the reset hook is registered as soon as the network is first asked for.
ScriptedDirectAdSdk& ScriptedDirectAdSdk::Instance() {
    static ScriptedDirectAdSdk instance;
    Net();
    return instance;
}

// Without a callback, or when scripted not to complete, the call is only recorded. Nothing
// remembers that initialization finished, and loads do not check for it.
void ScriptedDirectAdSdk::Initialize(std::function<void()> onComplete) {
    Record("Initialize", "");
    auto init = Net().init;
    if (!init.completes || !onComplete) return;
    DeliverLater(init.frames,
                 [onComplete = std::move(onComplete)] { ads_detail::OffFrame(CallbackName, onComplete); });
}

void ScriptedDirectAdSdk::ExecuteInUpdate(std::function<void()> action) {
    MainThread::Post(std::move(action));
}

// The request is ignored for the full-screen kinds, so its extras do not show up in the record;
// banner loads do record theirs.
void ScriptedDirectAdSdk::LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                                             AdLoadCallback<InterstitialAd> callback) {
    LoadFullScreen<InterstitialAd, ScriptedInterstitial>("LoadInterstitialAd", unitId, std::move(callback));
}

void ScriptedDirectAdSdk::LoadRewardedAd(const std::string& unitId, const AdRequest&,
                                         AdLoadCallback<RewardedAd> callback) {
    LoadFullScreen<RewardedAd, ScriptedRewarded>("LoadRewardedAd", unitId, std::move(callback));
}

void ScriptedDirectAdSdk::LoadAppOpenAd(const std::string& unitId, const AdRequest&,
                                        AdLoadCallback<AppOpenAd> callback) {
    LoadFullScreen<AppOpenAd, ScriptedAppOpen>("LoadAppOpenAd", unitId, std::move(callback));
}

std::shared_ptr<BannerView> ScriptedDirectAdSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                                  AdPosition position) {
    Record("CreateBannerView", unitId);
    auto banner = std::make_shared<ScriptedBanner>(unitId, size, position);
    Track(banner);
    return banner;
}

void ScriptedDirectAdSdk::ScriptInitialization(bool completes, int frames) {
    Net().init = {completes, frames};
}

// Replaces an earlier script of the unit and stays in force for all its later loads. A load
// already under way keeps the script it started with.
void ScriptedDirectAdSdk::ScriptLoad(const std::string& unitId, DirectLoadScript script) {
    Net().loads[unitId] = std::move(script);
}

void ScriptedDirectAdSdk::ScriptShowFailure(const std::string& unitId, AdError error) {
    Net().showFailures[unitId] = std::move(error);
}

void ScriptedDirectAdSdk::ScriptDefaultLoad(std::optional<DirectLoadScript> script) {
    Net().defaultLoad = std::move(script);
}

void ScriptedDirectAdSdk::ScriptDefaultShowFailure(std::optional<AdError> error) {
    Net().defaultShowFailure = std::move(error);
}

// Read when a show starts, so changing it afterwards does not affect an ad already in the slot.
void ScriptedDirectAdSdk::ScriptPaidOnDisplay(std::optional<AdValue> value) {
    Net().paidOnDisplay = std::move(value);
}

std::string ScriptedDirectAdSdk::ShownAdKind() const {
    return Net().shown ? Net().shown->kind : std::string();
}

std::optional<double> ScriptedDirectAdSdk::ShownForSeconds() const {
    if (!Net().shown) return std::nullopt;
    return Time::RealSeconds() - Net().shown->since;
}

bool ScriptedDirectAdSdk::IsShowingAd() const {
    return Net().shown.has_value();
}

std::string ScriptedDirectAdSdk::ShownAdUnitId() const {
    return Net().shown ? Net().shown->unit : std::string();
}

bool ScriptedDirectAdSdk::EarnReward(Reward reward) {
    auto& net = Net();
    if (!net.shown || !net.shown->onEarned) return false;
    auto ad = net.shown->ad.lock();
    // Taken out of the slot first, so a second call finds null and returns false. The waiting
    // report owns the callback from here, and a CloseShownAd right after does not lose the reward.
    auto onEarned = std::exchange(net.shown->onEarned, nullptr);
    if (!ad) return false;
    RaiseLater<FullScreenAd>(ad, [onEarned, reward](FullScreenAd&) { onEarned(reward); });
    return true;
}

// Frees the slot and resumes the app at once, while OnClosed follows in a later drain. The ad is
// locked before the reset, which destroys the slot's pointer to it. If the ad is already gone, the
// close still succeeds, without an event.
bool ScriptedDirectAdSdk::CloseShownAd() {
    auto& net = Net();
    if (!net.shown) return false;
    auto ad = net.shown->ad.lock();
    net.shown.reset();
    ads_detail::ResumeAfterFullScreenAd();
    if (ad) RaiseLater<FullScreenAd>(ad, [](FullScreenAd& a) { a.OnClosed.Invoke(); });
    return true;
}

// The ad need not be on screen; being loaded and alive is enough.
bool ScriptedDirectAdSdk::EmitImpression(const std::string& unitId) {
    auto ad = NewestLive(unitId);
    if (!ad) return false;
    RaiseLater<DirectAd>(ad, [](DirectAd& a) { a.OnImpression.Invoke(); });
    return true;
}

bool ScriptedDirectAdSdk::EmitPaid(const std::string& unitId, AdValue value) {
    auto ad = NewestLive(unitId);
    if (!ad) return false;
    RaiseLater<DirectAd>(ad, [value](DirectAd& a) { a.OnPaid.Invoke(value); });
    return true;
}

bool ScriptedDirectAdSdk::CollapseBanner(const std::string& unitId) {
    auto banner = std::dynamic_pointer_cast<ScriptedBanner>(NewestLive(unitId));
    if (!banner || !banner->expanded) return false;
    banner->expanded = false;
    RaiseLater<ScriptedBanner>(banner, [](ScriptedBanner& b) { b.OnExpandedClosed.Invoke(); });
    return true;
}

namespace {
// A copy of the present state. Its collapsible comes from IsCollapsible, so it is false until a
// load has been answered.
DirectBannerState StateOfBanner(const ScriptedBanner& banner) {
    return DirectBannerState{banner.size,    banner.position,           banner.loaded,
                             banner.visible, banner.IsCollapsible(),    banner.expanded,
                             banner.unit,    banner.GetHeightInPixels()};
}
} // namespace

std::optional<DirectBannerState> ScriptedDirectAdSdk::Banner(const std::string& unitId) const {
    auto& ads = Net().ads;
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        // The cast gives null for full-screen ads and for dropped ones, so both are passed over
        // even when the unit id matches.
        auto banner = std::dynamic_pointer_cast<ScriptedBanner>(it->lock());
        if (banner && banner->unit == unitId && !banner->destroyed) return StateOfBanner(*banner);
    }
    return std::nullopt;
}

std::vector<DirectBannerState> ScriptedDirectAdSdk::Banners() const {
    std::vector<DirectBannerState> out;
    for (const auto& weak : Net().ads)
        if (auto banner = std::dynamic_pointer_cast<ScriptedBanner>(weak.lock());
            banner && !banner->destroyed)
            out.push_back(StateOfBanner(*banner));
    return out;
}

// Counts the entries as they are, without pruning first.
size_t ScriptedDirectAdSdk::TrackedAdCount() const {
    return Net().ads.size();
}

// Refers to the live record, which later calls extend and Clear empties; copy what has to outlast
// them.
const std::vector<DirectAdCall>& ScriptedDirectAdSdk::Calls() const {
    return Net().calls;
}

// Matches the whole name, so "Show" finds full-screen shows and not "BannerView.Show".
std::vector<DirectAdCall> ScriptedDirectAdSdk::CallsOf(const std::string& method) const {
    std::vector<DirectAdCall> out;
    for (const auto& call : Net().calls)
        if (call.method == method) out.push_back(call);
    return out;
}

// Drops scripts, record and slot together. Ads the game still holds live on but are no longer
// tracked, so EmitImpression and EmitPaid do not find them.
void ScriptedDirectAdSdk::Clear() {
    Net() = Network{};
}

} // namespace engine::sdk
