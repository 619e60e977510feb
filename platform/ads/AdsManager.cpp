// The manager's frame: start of the two networks, timed locks and delayed runs, revenue records,
// the id chains and the choice of network, pause and resume, and the end of the manager.
#include "platform/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ManagerAdService.h"

namespace platform {

using engine::Debug;
using engine::sdk::IDirectAdSdk;
using engine::sdk::IMediationSdk;
using engine::sdk::MediationAdKind;

namespace {

std::string Seconds() {
    return engine::ToText(engine::Time::RealtimeSinceStartup());
}

// The notifications are static and so outlive a manager; this hook drops their listeners when the
// engine resets. It returns a value only so that a static local can run it.
bool HookNotificationsIntoReset() {
    engine::Engine::AddResetHook("platform.AdsManager.notifications", [] {
        AdsManager::OnAdsRevenueRecordedEvent.Clear();
        AdsManager::OnInterstitialAdRecordImpression.Clear();
        AdsManager::OnRewardedAdRecordImpression.Clear();
        AdsManager::OnInterstitialAdClosed.Clear();
        AdsManager::OnRewardedAdClosed.Clear();
        AdsManager::OnRewardedAdStateChanged.Clear();
        AdsManager::OnRewardedAdsNotReadyCauseLoading.Clear();
        AdsManager::OnRewardedAdsNotReadyCauseNoInternet.Clear();
        AdsManager::OnAppOpenAdReadyToShow.Clear();
        AdsManager::OnAppOpenAdClosed.Clear();
        // A plain function slot rather than an Event, so it is emptied by assignment.
        AdsManager::OnBannerVisibilityUpdated = nullptr;
        AdsManager::OnBannerResized.Clear();
    });
    return true;
}

} // namespace

// The three banners exist from construction on, unloaded, which is why RaiseClosed and OnDestroy
// use them without a null check.
AdsManager::AdsManager()
    : adaptiveBanner(std::make_shared<AdmobBanner>()), collapsibleBanner(std::make_shared<AdmobBanner>()),
      semiAdaptiveBanner(std::make_shared<AdmobBanner>()) {
    // The static local runs the hook once per process, however many managers are constructed.
    static const bool hooked = HookNotificationsIntoReset();
    (void)hooked;
}

void AdsManager::Awake() {
    SGTMB<AdsManager>::Awake();
    // After the base Awake this component or its object may already be marked for destruction.
    // Stopping here keeps the facade from being pointed at a manager that is about to go.
    if (IsDestroyRequested() || GetGameObject()->IsDestroyRequested()) return;
    // The game's screens reach the manager through the facade from now on.
    AdService::Install(std::make_shared<ManagerAdService>(this));
}

// The placeholder is stored, so the error is logged once and not on each call. The returned
// reference holds only until adUnitIds is assigned again.
const AdUnitIds& AdsManager::Ids() {
    if (!adUnitIds) {
        Debug::LogError("AdsManager has no ad unit ids: the mediation network gets empty ids");
        adUnitIds = std::make_shared<AdUnitIds>();
        adUnitIds->applovinBanner = adUnitIds->applovinAppOpen = adUnitIds->applovinInter = "";
        adUnitIds->applovinReward = adUnitIds->applovinMrec = "";
    }
    return *adUnitIds;
}

void AdsManager::OnMainThread(std::function<void(AdsManager&)> work) {
    // The Ref is tested when the work runs, not when it is queued, since the manager may be
    // destroyed in between.
    IDirectAdSdk::Current().ExecuteInUpdate([self = engine::Ref<AdsManager>(this), work = std::move(work)] {
        if (AdsManager* manager = self.get()) work(*manager);
    });
}

// The networks start one after the other: the direct network is asked to start only from the
// mediation network's completion. The callback gets ("max", 1) for the mediation network and
// ("admob", 2) for the direct one. If mediation never completes, neither report comes and work
// queued by ExecuteOnAdMobReady keeps waiting.
void AdsManager::Initialize(std::function<void(const std::string&, int)> OnNetworkInitialized) {
    Debug::LogWarning("Ads Manager starts: " + Seconds());
    IMediationSdk& max = IMediationSdk::Current();
    // Added before InitializeSdk is called, so a completion that comes at once is not missed.
    max.OnSdkInitialized.Add(engine::Delegate<void()>::Bound(this, [this, OnNetworkInitialized] {
        OnMediationInitialized();
        // The direct network's completion comes from its own thread.
        IDirectAdSdk::Current().Initialize([self = engine::Ref<AdsManager>(this), OnNetworkInitialized] {
            // The Ref is read and the flag written only after the hop to the main thread, so
            // neither needs a lock.
            IDirectAdSdk::Current().ExecuteInUpdate([self, OnNetworkInitialized] {
                AdsManager* manager = self.get();
                if (!manager) return;
                // Set before the callback runs, so an ExecuteOnAdMobReady call made inside it runs
                // its action directly.
                manager->isAdmobInitialized = true;
                Debug::LogWarning("Admob SDK initialized: " + Seconds());
                if (OnNetworkInitialized) OnNetworkInitialized("admob", 2);
            });
        });
        if (OnNetworkInitialized) OnNetworkInitialized("max", 1);
    }));
    max.InitializeSdk();
    // The lock counts from this call, not from the end of the network start, and does not read
    // interAdsInterval.
    LockInterAdsForSeconds(25);
}

// Handlers are subscribed before the first load, so that its result finds a listener. Only the
// app-open ad is requested here; interstitial and rewarded loads have to be started elsewhere.
void AdsManager::OnMediationInitialized() {
    Debug::LogWarning("MAX SDK Initialized: " + Seconds());
    isApplovinInitialized = true;
    SubscribeMediation();
    LoadAppOpenAd();
}

void AdsManager::SubscribeMediation() {
    // A second subscription would handle each event twice, so that one failed load would count as
    // two retries.
    if (mediationSubscribed) return;
    mediationSubscribed = true;
    IMediationSdk& max = IMediationSdk::Current();
    for (MediationAdKind kind :
         {MediationAdKind::AppOpen, MediationAdKind::Interstitial, MediationAdKind::Rewarded}) {
        auto& events = max.Events(kind);
        using Info = const engine::sdk::MediationAdInfo*;
        // The kind is captured by value, because the handlers outlive the loop. Binding to the
        // manager ties their life to its own.
        events.OnLoaded.Add(decltype(events.OnLoaded)::Callback::Bound(
            this, [this, kind](const std::string& unit, Info info) { OnMaxLoaded(kind, unit, info); }));
        events.OnLoadFailed.Add(decltype(events.OnLoadFailed)::Callback::Bound(
            this, [this, kind](const std::string&, const engine::sdk::MediationErrorInfo&) {
                OnMaxLoadFailed(kind);
            }));
        events.OnDisplayed.Add(decltype(events.OnDisplayed)::Callback::Bound(
            this, [this, kind](const std::string&, Info) { OnMaxDisplayed(kind); }));
        events.OnDisplayFailed.Add(decltype(events.OnDisplayFailed)::Callback::Bound(
            this, [this, kind](const std::string&, const engine::sdk::MediationErrorInfo&, Info) {
                OnMaxDisplayFailed(kind);
            }));
        events.OnHidden.Add(decltype(events.OnHidden)::Callback::Bound(
            this, [this, kind](const std::string&, Info) { OnMaxHidden(kind); }));
        events.OnRevenuePaid.Add(decltype(events.OnRevenuePaid)::Callback::Bound(
            this, [this, kind](const std::string&, Info info) { OnMaxRevenuePaid(kind, info); }));
    }
    auto& rewarded = max.Events(MediationAdKind::Rewarded);
    rewarded.OnReceivedReward.Add(decltype(rewarded.OnReceivedReward)::Callback::Bound(
        this,
        [this](const std::string&, const engine::sdk::MediationReward&, const engine::sdk::MediationAdInfo*) {
            // Taken now, so that a later request's callback is never run for this reward.
            auto action = std::exchange(RewardedAd_SucceededAction, nullptr);
            // The reward runs a quarter of a second of real time later. The action is held by the
            // lambda itself, so a new request can fill RewardedAd_SucceededAction meanwhile
            // without affecting it.
            ExecuteDelayRealtime(
                [action] {
                    if (action) action();
                },
                0.25f);
        }));
}

// Only stores the flag; ads already loaded or on screen are not touched here.
void AdsManager::SetAdsEnabled(bool flag) {
    if (adsEnabled != flag) adsEnabled = flag;
}

// The counter is a number of running locks, so overlapping locks don't end each other early. A 25
// second lock at 0 and a 15 second one at 20 give 2 at second 20, 1 at second 25 and 0 at second
// 35.
engine::Routine AdsManager::LockRoutine(int AdsManager::*counter, float seconds, bool realTime) {
    ++(this->*counter);
    co_await engine::Delay{seconds, realTime};
    --(this->*counter);
}

void AdsManager::LockInterAdsForSeconds(float duration) {
    StartRoutine(LockRoutine(&AdsManager::interAdsIntervalCompleted, duration, true));
}

// Counts game time, unlike the interstitial lock, which counts real time.
void AdsManager::LockAppOpenAdsForSeconds(float duration) {
    StartRoutine(LockRoutine(&AdsManager::blockAppOpenAd, duration, false));
}

// The action is taken by value because the routine outlives the call that started it; a reference
// would dangle after the first wait.
engine::Routine AdsManager::WaitForAdMob(std::function<void()> action) {
    co_await engine::WaitUntil([this] { return isAdmobInitialized; });
    if (action) action();
}

// The action may run before this returns, or in a later frame, so callers must not depend on
// either order.
void AdsManager::ExecuteOnAdMobReady(std::function<void()> action) {
    if (isAdmobInitialized) {
        if (action) action();
        return;
    }
    StartRoutine(WaitForAdMob(std::move(action)));
}

// An empty action is accepted and just lets the delay pass.
engine::Routine AdsManager::DelayedRun(std::function<void()> action, float delay, bool realTime) {
    co_await engine::Delay{delay, realTime};
    if (action) action();
}

void AdsManager::ExecuteDelay(std::function<void()> action, float delay) {
    StartRoutine(DelayedRun(std::move(action), delay, false));
}

void AdsManager::ExecuteDelayRealtime(std::function<void()> action, float delay) {
    StartRoutine(DelayedRun(std::move(action), delay, true));
}

// The placement is set on the way out, so it is in place when the resume tries to show the ad. It
// starts as "app_open" and this method never sets it back after the first pause. Whether an ad can
// be shown is left to ShowAppOpenAds.
void AdsManager::OnApplicationPause(bool paused) {
    if (paused)
        appopenAdsPlacement = Placement_AppOpenAppPaused;
    else
        ShowAppOpenAds();
}

// The banner reload is requested before the listeners hear of the close, and only when the setting
// is on and the direct network's banner is in use.
void AdsManager::RaiseClosed(engine::Event<const std::string&>& event, const std::string& placement) {
    if (reloadAdmobAdaptiveBannerOnAdsClosed && useAdmobBanner) {
        adaptiveBanner->Load();
        Debug::LogWarning("reload admob adaptive banner on ads closed");
    }
    event.Invoke(placement);
}

// The first five arguments are all strings, so a swapped pair compiles unnoticed; keep the order
// tag, placement, ad unit, network, format.
void AdsManager::RecordRevenue(const std::string& tag, const std::string& placement,
                               const std::string& adUnit, const std::string& network,
                               const std::string& format, double revenue, const std::string& currency) {
    OnAdsRevenueRecordedEvent.Invoke(tag, placement, adUnit, network, format, revenue, currency);
}

void AdsManager::RecordDirectRevenue(const std::string& placement, const std::string& format,
                                     const engine::sdk::AdValue& value) {
    // The value comes in millionths: 1250000 is recorded as 1.25. The cast comes before the
    // division to keep the fraction. The ad unit is left empty.
    RecordRevenue("admob", placement, "", "AdMob", format, static_cast<double>(value.valueMicros) / 1000000.0,
                  value.currencyCode);
}

void AdsManager::RecordMediationRevenue(const std::string& placement, const std::string& format,
                                        const engine::sdk::MediationAdInfo* info) {
    // Without ad info there is no amount to report, so nothing is recorded. Otherwise the revenue
    // is passed on unscaled, with "usd" as a fixed currency.
    if (!info) return;
    RecordRevenue("max", placement, info->AdUnitIdentifier, info->NetworkName, format, info->Revenue, "usd");
}

// Splits at line feeds, '|' and ',', drops carriage returns and skips empty pieces, but keeps
// spaces: "a|b,,c\r\n" gives a, b, c. Input with no id in it, such as ",|", yields the fallback
// alone, or nullopt when that is empty too. A returned list is therefore never empty.
std::optional<std::vector<std::string>> AdsManager::ExtractIds(const std::string& input,
                                                               const std::string& fallbackId) {
    if (!input.empty()) {
        std::vector<std::string> pieces;
        std::string piece;
        for (char c : input) {
            if (c == '\r') continue;
            if (c == '\n' || c == '|' || c == ',') {
                if (!piece.empty()) pieces.push_back(std::move(piece));
                // A moved-from string has no specified content, so it is cleared before the next
                // id is collected.
                piece.clear();
            } else {
                piece += c;
            }
        }
        if (!piece.empty()) pieces.push_back(std::move(piece));
        if (!pieces.empty()) return pieces;
    }
    if (!fallbackId.empty()) return std::vector<std::string>{fallbackId};
    return std::nullopt;
}

namespace {
// Text without ids leaves the present chain and flag as they are, so it can't be used to remove a
// chain. New ids replace the chain and turn the direct network on for the next load; no load is
// started here.
void SetChain(const std::string& ids_data, float reloadDelayed, bool& flag,
              std::optional<AdmobIdChain>& chain) {
    auto ids = AdsManager::ExtractIds(ids_data, "");
    if (!ids) return;
    flag = true;
    chain.emplace(std::move(*ids), reloadDelayed);
}
} // namespace

void AdsManager::SetAdmobInterIdChain(const std::string& ids_data, float reloadDelayed) {
    SetChain(ids_data, reloadDelayed, shouldLoadAdmobInterAd, admobIdChainInter);
}

void AdsManager::SetAdmobRewardIdChain(const std::string& ids_data, float reloadDelayed) {
    SetChain(ids_data, reloadDelayed, shouldLoadAdmobRewardAd, admobIdChainReward);
}

// To affect the first app-open load this has to be called before the mediation network completes
// its start, since OnMediationInitialized makes that load.
void AdsManager::SetAdmobAppOpenIdChain(const std::string& ids_data, float reloadDelayed) {
    SetChain(ids_data, reloadDelayed, shouldLoadAdmobAppOpenAd, admobIdChainAppOpen);
}

// Used by the delayed retries: the network is chosen when the retry runs, from the flags of that
// moment.
void AdsManager::LoadKind(Kind kind) {
    switch (kind) {
    case Kind::Inter:
        LoadInterAd();
        break;
    case Kind::Reward:
        LoadRewardAd();
        break;
    case Kind::AppOpen:
        LoadAppOpenAd();
        break;
    }
}

// The direct network needs both a chain and its flag. The flag goes down when the chain is used up
// and comes back in PrepareReload. The rewarded and app-open loaders follow the same rule.
void AdsManager::LoadInterAd() {
    if (admobIdChainInter && shouldLoadAdmobInterAd)
        LoadAdmobInterstitialAd();
    else
        LoadApplovinInterstitialAd();
}

void AdsManager::LoadRewardAd() {
    if (admobIdChainReward && shouldLoadAdmobRewardAd)
        LoadAdmobRewardedAd();
    else
        LoadApplovinRewardedAd();
}

void AdsManager::LoadAppOpenAd() {
    if (admobIdChainAppOpen && shouldLoadAdmobAppOpenAd)
        LoadAdmobAppOpenAd();
    else
        LoadApplovinAppOpenAd();
}

// Walks down the chain, then hands over to the mediation network. With a reloadDelayed of 2, a
// failure above the bottom moves to the next id and retries after 2 seconds; a failure at the
// bottom lowers the flag, so the next LoadKind goes to mediation.
void AdsManager::OnDirectLoadFailed(Kind kind) {
    std::optional<AdmobIdChain>& chain = kind == Kind::Inter    ? admobIdChainInter
                                         : kind == Kind::Reward ? admobIdChainReward
                                                                : admobIdChainAppOpen;
    bool& flag = kind == Kind::Inter    ? shouldLoadAdmobInterAd
                 : kind == Kind::Reward ? shouldLoadAdmobRewardAd
                                        : shouldLoadAdmobAppOpenAd;
    // A copy, because direct failures don't count as retries; only OnMediationLoadFailed raises
    // the counter.
    int counter = kind == Kind::Inter    ? interRetryAttempt
                  : kind == Kind::Reward ? rewardRetryAttempt
                                         : appOpenRetryAttemp;
    if (!chain) return;
    auto reload = [this, kind] { LoadKind(kind); };
    if (!chain->IsBottom()) {
        chain->Next();
        ExecuteDelayRealtime(reload, chain->reloadDelayed);
        return;
    }
    flag = false;
    // Rewound now, so the chain is ready when the flag is raised again.
    chain->Reset();
    ExecuteDelayRealtime(reload, BackOffSeconds(counter));
}

// Makes the direct network eligible again from the start of its chain. Raising the flag without a
// chain does no harm, as the loaders test both.
void AdsManager::PrepareReload(Kind kind) {
    switch (kind) {
    case Kind::Inter:
        shouldLoadAdmobInterAd = true;
        if (admobIdChainInter) admobIdChainInter->Reset();
        break;
    case Kind::Reward:
        shouldLoadAdmobRewardAd = true;
        if (admobIdChainReward) admobIdChainReward->Reset();
        break;
    case Kind::AppOpen:
        shouldLoadAdmobAppOpenAd = true;
        if (admobIdChainAppOpen) admobIdChainAppOpen->Reset();
        break;
    }
}

// Interstitial and app-open retries go through LoadKind and so return to the direct chain if there
// is one; the rewarded retry asks the mediation network again.
void AdsManager::OnMediationLoadFailed(Kind kind) {
    PrepareReload(kind);
    int& counter = kind == Kind::Inter    ? interRetryAttempt
                   : kind == Kind::Reward ? rewardRetryAttempt
                                          : appOpenRetryAttemp;
    // Raised before the wait is computed, so the first failure uses BackOffSeconds(1).
    ++counter;
    float backOff = BackOffSeconds(counter);
    const char* what = kind == Kind::Inter    ? "inter failed to load: Applovin, reload in "
                       : kind == Kind::Reward ? "reward failed to load: Applovin, reload in "
                                              : "app open failed to load: Applovin, reload in ";
    if (kind == Kind::Reward) {
        rewardedAdsRequestState = RewardedAdsRequestState::Failed;
        // At most one rewarded retry is pending: a new failure replaces the waiting one instead of
        // adding a second load.
        StopRoutine(loadRewardedAdsDelayRoutine);
        loadRewardedAdsDelayRoutine = StartRoutine(DelayedRun(
            [this] {
                // Cleared before the load, so that a failure reported during it does not try to
                // stop the routine that is running.
                loadRewardedAdsDelayRoutine = {};
                LoadApplovinRewardedAd();
            },
            backOff, true));
    } else {
        ExecuteDelayRealtime([this, kind] { LoadKind(kind); }, backOff);
    }
    Debug::LogWarning(what + engine::ToText(backOff));
}

// Banner views are disposed explicitly, because the banner objects are shared and could outlive
// the manager's own pointers.
void AdsManager::OnDestroy() {
    SGTMB<AdsManager>::OnDestroy();
    adaptiveBanner->Dispose();
    semiAdaptiveBanner->Dispose();
    collapsibleBanner->Dispose();
    DestroyAdmobInterstitialAd();
    DestroyAdmobRewardedAd();
    DestroyAdmobAppOpenAd();
}

} // namespace platform
