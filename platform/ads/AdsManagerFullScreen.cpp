// Interstitial, rewarded and app-open ads of both networks: loads, shows, and what their
// notifications do.
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/PlaceholderAdPage.h"

namespace platform {

using engine::Debug;
using engine::sdk::AdError;
using engine::sdk::AdRequest;
using engine::sdk::IDirectAdSdk;
using engine::sdk::IMediationSdk;
using engine::sdk::MediationAdKind;

namespace {

bool Reachable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// A chain that was never configured gives empty text instead of an access to an empty optional.
// The loads use the result as the unit id and the logs print it.
std::string ChainId(const std::optional<AdmobIdChain>& chain) {
    return chain ? chain->GetId() : std::string();
}

// The caller's pointer is emptied before Destroy. A notification caused by the destruction then
// fails WatchFullScreen's comparison with the current ad and is ignored.
template <typename Ad> void DestroyAd(std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    auto spent = std::move(ad);
    ad.reset();
    spent->Destroy();
}

} // namespace

// Connects one ad's events to the handlers shared by all three kinds. The slot supplies the kind
// and the manager field that holds such an ad, so this code needs no version per kind.
template <typename Ad>
void AdsManager::WatchFullScreen(const std::shared_ptr<Ad>& ad, const DirectSlot<Ad>& slot) {
    // The ad holds the listeners below; a strong pointer inside them would form a cycle and keep
    // the ad alive.
    std::weak_ptr<Ad> weak = ad;
    const Kind kind = slot.kind;
    // Each notification reaches the manager on the main thread, and only while its ad is still the
    // manager's current ad of that kind.
    // Called on the network's thread: everything is checked once on the main thread.
    auto relay = [owner = engine::Ref<AdsManager>(this), weak,
                  member = slot.ad](std::function<void(AdsManager&)> work) {
        IDirectAdSdk::Current().ExecuteInUpdate([owner, weak, member, work = std::move(work)] {
            AdsManager* manager = owner.get();
            auto source = weak.lock();
            // The field is read when the work runs, not when the event fires. If ad A has been
            // replaced by B in between, A's late event does nothing. An ad must therefore be
            // stored in its field before its events can count.
            if (!manager || !source || source != manager->*member) return;
            work(*manager);
        });
    };
    ad->OnOpened.Add([relay, kind] { relay([kind](AdsManager& m) { m.OnFullScreenOpened(kind); }); });
    ad->OnClosed.Add([relay, kind] { relay([kind](AdsManager& m) { m.OnFullScreenClosed(kind); }); });
    ad->OnFailedToShow.Add(
        [relay, kind](const AdError&) { relay([kind](AdsManager& m) { m.OnFullScreenFailed(kind); }); });
    // Interstitial and rewarded ads announce their impression; an app-open ad passes through
    // without an event.
    ad->OnImpression.Add([relay, kind] {
        relay([kind](AdsManager& m) {
            if (kind == Kind::Inter) OnInterstitialAdRecordImpression.Invoke(m.interAdsPlacement);
            if (kind == Kind::Reward) OnRewardedAdRecordImpression.Invoke(m.rewardAdsPlacement);
        });
    });
    // The value is copied into the queued work, but the placement is read when that work runs. The
    // placement field must therefore still name this show at that time.
    ad->OnPaid.Add([relay, kind](const engine::sdk::AdValue& value) {
        relay([kind, value](AdsManager& m) {
            if (kind == Kind::Inter) m.RecordDirectRevenue(m.interAdsPlacement, "INTER", value);
            if (kind == Kind::Reward) m.RecordDirectRevenue(m.rewardAdsPlacement, "REWARD", value);
            if (kind == Kind::AppOpen) m.RecordDirectRevenue(m.appopenAdsPlacement, "APP_OPEN", value);
        });
    });
}

// Reads the placement from the manager's fields, so it must be set before the ad opens. The close
// and failure handlers hide the page again.
void AdsManager::ShowPlaceholderPage(Kind kind) {
    PlaceholderAdPage::Show(kind == Kind::Inter    ? "interstitial"
                            : kind == Kind::Reward ? "rewarded"
                                                   : "app-open",
                            kind == Kind::Inter    ? interAdsPlacement
                            : kind == Kind::Reward ? rewardAdsPlacement
                                                   : appopenAdsPlacement);
}

// Marking an app-open ad as showing blocks a second one and makes the mediation banner's
// visibility check hide it. The other kinds lock app-open ads for 5 s instead.
void AdsManager::OnFullScreenOpened(Kind kind) {
    ShowPlaceholderPage(kind);
    if (kind == Kind::AppOpen) {
        isShowingAppOpenAds = true;
        OnAppOpenAdReadyToShow.Invoke(appopenAdsPlacement);
        return;
    }
    LockAppOpenAdsForSeconds(5);
}

// Handles closes of direct ads and, through OnMaxHidden, of mediation interstitials. Each branch
// calls PrepareReload before the matching load and starts an interstitial lock, with a length that
// depends on the kind.
void AdsManager::OnFullScreenClosed(Kind kind) {
    PlaceholderAdPage::Hide();
    switch (kind) {
    case Kind::Inter: {
        PrepareReload(Kind::Inter);
        LoadInterAd();
        // The action is taken out of the field before it runs. If it shows another interstitial,
        // the action stored for that show is not wiped afterwards.
        auto action = std::exchange(InterstitialAd_CloseAction, nullptr);
        if (action) action(InterAdCloseReason::ShowSucceeded);
        LockInterAdsForSeconds(interAdsInterval);
        RaiseClosed(OnInterstitialAdClosed, interAdsPlacement);
        break;
    }
    case Kind::Reward: {
        // The spent ad is forgotten before the reload, and destroyed once its close is handled.
        auto spent = std::move(admobRewardedAd);
        admobRewardedAd.reset();
        // RewardedAd_SucceededAction is left alone here. The reward is queued separately from the
        // close, and if it comes second it must still find its action.
        PrepareReload(Kind::Reward);
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        LoadRewardAd();
        // As after a mediation rewarded ad: interstitials wait for the cooldown, and the operator's
        // interstitial interval stays as it was set.
        LockInterAdsForSeconds(interAfterRewardedCooldown);
        if (spent) spent->Destroy();
        break;
    }
    case Kind::AppOpen:
        PrepareReload(Kind::AppOpen);
        // The flag is cleared before the load and the closed event, so listeners already see the
        // app-open ad as finished.
        isShowingAppOpenAds = false;
        LoadAppOpenAd();
        LockInterAdsForSeconds(15);
        RaiseClosed(OnAppOpenAdClosed, appopenAdsPlacement);
        // The placement returns to its default only after the revenue of this show could use it
        // and the closed event has reported it.
        appopenAdsPlacement = Placement_AppOpenAppPaused;
        break;
    }
}

// Covers a failed display on either network. No interstitial lock is started, so an ad that was
// not seen costs no waiting time.
void AdsManager::OnFullScreenFailed(Kind kind) {
    PlaceholderAdPage::Hide();
    PrepareReload(kind);
    switch (kind) {
    case Kind::Inter: {
        LoadInterAd();
        auto action = std::exchange(InterstitialAd_CloseAction, nullptr);
        if (action) action(InterAdCloseReason::ShowFailed);
        break;
    }
    case Kind::Reward:
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        // The stored reward is dropped without running, so a later ad cannot pay out for this
        // failed one.
        RewardedAd_SucceededAction = nullptr;
        LoadRewardAd();
        break;
    case Kind::AppOpen:
        isShowingAppOpenAds = false;
        LoadAppOpenAd();
        // Listeners get the closed event after a failed show too, so code that waits for the
        // app-open ad to end can go on.
        RaiseClosed(OnAppOpenAdClosed, appopenAdsPlacement);
        break;
    }
}

// ---- Interstitials ----

template <typename Ad>
void AdsManager::LoadDirect(const DirectSlot<Ad>& slot, LoadStep onFailed, LoadStep onLoaded) {
    // One routine loads all three kinds; the slot names the ad field, the id chain and the SDK
    // call. The old ad is destroyed before the request, so the ready checks for this kind report
    // false until an answer arrives.
    DestroyAd(this->*slot.ad);
    (IDirectAdSdk::Current().*
     slot.load)(ChainId(this->*slot.chain), AdRequest{},
                [self = engine::Ref<AdsManager>(this), slot, onFailed,
                 onLoaded](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
                    // The answer is moved to the main thread before it touches the manager, and
                    // the ad is captured strongly so that it survives the wait.
                    IDirectAdSdk::Current().ExecuteInUpdate([self, slot, onFailed, onLoaded, ad, error] {
                        AdsManager* m = self.get();
                        // With the manager gone nobody would own the ad, so it is destroyed here.
                        if (!m) {
                            if (ad) ad->Destroy();
                            return;
                        }
                        if (!ad || error) {
                            // The kind's own step runs before the shared failure handling. A
                            // rewarded load is thus already marked Failed, and the log reads the
                            // chain id before that handling starts.
                            onFailed(*m);
                            m->OnDirectLoadFailed(slot.kind);
                            return;
                        }
                        std::shared_ptr<Ad>& held = m->*slot.ad;
                        // Two loads can overlap, since both begin with an empty field. If the
                        // first answer has stored ad A and the second brings B, A is destroyed and
                        // B takes its place.
                        if (held && held != ad) DestroyAd(held);
                        held = ad;
                        // Listeners are added once the field holds the ad, because they compare
                        // against it. onLoaded comes last, so code it notifies can already show
                        // the ad.
                        m->WatchFullScreen(ad, slot);
                        onLoaded(*m);
                    });
                });
}

void AdsManager::LoadAdmobInterstitialAd() {
    Debug::LogWarning("try to load inter: AdMob, " + ChainId(admobIdChainInter));
    LoadDirect<engine::sdk::InterstitialAd>(
        {Kind::Inter, &AdsManager::admobInterAd, &AdsManager::admobIdChainInter,
         &IDirectAdSdk::LoadInterstitialAd},
        [](AdsManager& m) {
            Debug::LogWarning("inter failed to load: AdMob, " + ChainId(m.admobIdChainInter));
        },
        [](AdsManager& m) {
            Debug::LogWarning("inter loaded: AdMob");
            // After a success the next load starts again from the top of the chain, and the
            // back-off count begins from 0.
            if (m.admobIdChainInter) m.admobIdChainInter->Reset();
            m.interRetryAttempt = 0;
        });
}

void AdsManager::LoadApplovinInterstitialAd() {
    Debug::LogWarning("try to load inter: Applovin");
    // Only starts the request; the result arrives later in OnMaxLoaded or OnMaxLoadFailed.
    IMediationSdk::Current().Load(MediationAdKind::Interstitial, Ids().applovinInter);
}

bool AdsManager::IsAdmobInterAdReady() const {
    return admobInterAd && admobInterAd->CanShowAd();
}

bool AdsManager::IsApplovinInterstitialLoaded() const {
    // Without unit ids the mediation SDK is asked about an empty unit, so this check can be called
    // before ids are set.
    const std::string unit = adUnitIds ? adUnitIds->applovinInter : std::string();
    return IMediationSdk::Current().IsReady(MediationAdKind::Interstitial, unit);
}

// Tells whether an ad is loaded, not whether it may show. ShowInterAds can still answer None when
// ads are off or Interval while the lock runs.
bool AdsManager::IsInterAdsAvailable() const {
    return IsApplovinInterstitialLoaded() || IsAdmobInterAdReady();
}

// The direct network goes first and mediation is used when it has nothing ready. The choice rests
// on readiness alone: if the direct ad is then refused for the interval, mediation is not tried.
void AdsManager::ShowInterAds(const std::string& placement,
                              std::function<void(InterAdCloseReason)> ClosedEvent) {
    if (IsAdmobInterAdReady())
        ShowAdmobInterstitialAd(placement, std::move(ClosedEvent));
    else if (IsApplovinInterstitialLoaded())
        ShowApplovinInterstitialAds(placement, std::move(ClosedEvent));
    else if (ClosedEvent)
        ClosedEvent(InterAdCloseReason::Unloaded);
}

// The action gets one answer. A refusal calls it at once: None when ads are off or no ad is held,
// Interval while the lock counts down, Unloaded when the held ad cannot be shown. Otherwise it is
// kept for the close or failure handler.
void AdsManager::ShowAdmobInterstitialAd(const std::string& position,
                                         std::function<void(InterAdCloseReason)> CloseAction) {
    interAdsPlacement = position;
    InterAdCloseReason reason = InterAdCloseReason::Unloaded;
    if (!adsEnabled || !admobInterAd) {
        reason = InterAdCloseReason::None;
    } else if (interAdsIntervalCompleted > 0) {
        reason = InterAdCloseReason::Interval;
    } else if (admobInterAd->CanShowAd()) {
        // Stored before Show, because the handlers that end the show take the action from this
        // field.
        InterstitialAd_CloseAction = std::move(CloseAction);
        admobInterAd->Show();
        return;
    }
    if (CloseAction) CloseAction(reason);
}

void AdsManager::ShowApplovinInterstitialAds(const std::string& placement,
                                             std::function<void(InterAdCloseReason)> ClosedEvent) {
    InterAdCloseReason reason = InterAdCloseReason::Unloaded;
    if (!adsEnabled) {
        reason = InterAdCloseReason::None;
    } else if (interAdsIntervalCompleted > 0) {
        reason = InterAdCloseReason::Interval;
    } else if (IsApplovinInterstitialLoaded()) {
        // The placement changes only once the show is certain to be requested, so a refusal here
        // leaves the previous one for events still to come.
        interAdsPlacement = placement;
        InterstitialAd_CloseAction = std::move(ClosedEvent);
        IMediationSdk::Current().Show(MediationAdKind::Interstitial, Ids().applovinInter);
        return;
    }
    if (ClosedEvent) ClosedEvent(reason);
}

void AdsManager::DestroyAdmobInterstitialAd() {
    DestroyAd(admobInterAd);
}

// ---- Rewarded ads ----

void AdsManager::LoadAdmobRewardedAd() {
    Debug::LogWarning("try to load reward: AdMob, " + ChainId(admobIdChainReward));
    // A delayed load that is still waiting is cancelled, so it cannot follow this one with a
    // second request.
    StopRoutine(RoutineLoadRWDelayed);
    RoutineLoadRWDelayed = {};
    // Set before the request goes out. ShowAdmobRewardedAd reads this state and starts no further
    // load while one is under way.
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
    LoadDirect<engine::sdk::RewardedAd>(
        {Kind::Reward, &AdsManager::admobRewardedAd, &AdsManager::admobIdChainReward,
         &IDirectAdSdk::LoadRewardedAd},
        [](AdsManager& m) { m.rewardedAdsRequestState = RewardedAdsRequestState::Failed; },
        [](AdsManager& m) {
            Debug::LogWarning("reward loaded: AdMob, " + ChainId(m.admobIdChainReward));
            m.rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
            if (m.admobIdChainReward) m.admobIdChainReward->Reset();
            m.rewardRetryAttempt = 0;
            // Raised after the state and the ad field are set, so a listener that enables a button
            // or shows the ad at once finds it ready.
            OnRewardedAdStateChanged.Invoke(true);
        });
}

void AdsManager::LoadApplovinRewardedAd() {
    Debug::LogWarning("try to load reward: Applovin");
    IMediationSdk::Current().Load(MediationAdKind::Rewarded, Ids().applovinReward);
    // Marks the load as under way, so repeated taps in ShowApplovinRewardedAds do not send more
    // requests. OnMaxLoaded later changes it to Succeeded.
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
}

void AdsManager::LoadAdmobRewardedAdDelayed(float delay) {
    // At most one delayed load is pending; a new call restarts the wait with its own delay.
    StopRoutine(RoutineLoadRWDelayed);
    RoutineLoadRWDelayed = StartRoutine(DelayedRun(
        [this] {
            // The handle is cleared first because LoadAdmobRewardedAd stops whatever it refers to,
            // which would be the routine now running.
            RoutineLoadRWDelayed = {};
            LoadAdmobRewardedAd();
        },
        delay, true));
}

bool AdsManager::IsAdmobRewardedReady() const {
    return admobRewardedAd && admobRewardedAd->CanShowAd();
}

bool AdsManager::IsApplovinRewardedReady() const {
    const std::string unit = adUnitIds ? adUnitIds->applovinReward : std::string();
    return IMediationSdk::Current().IsReady(MediationAdKind::Rewarded, unit);
}

bool AdsManager::IsRewardAdsAvailable() const {
    return IsApplovinRewardedReady() || IsAdmobRewardedReady();
}

// Prefers the direct ad. With none ready it only tells listeners why, loading or no internet; no
// load is started here and the success action is dropped.
void AdsManager::ShowRewardAds(const std::string& placement, std::function<void()> succeededEvent) {
    if (IsAdmobRewardedReady())
        ShowAdmobRewardedAd(placement, std::move(succeededEvent));
    else if (IsApplovinRewardedReady())
        ShowApplovinRewardedAds(placement, std::move(succeededEvent));
    else if (Reachable())
        OnRewardedAdsNotReadyCauseLoading.Invoke();
    else
        OnRewardedAdsNotReadyCauseNoInternet.Invoke();
}

void AdsManager::ShowAdmobRewardedAd(const std::string& position, std::function<void()> SucceededAction) {
    rewardAdsPlacement = position;
    if (admobRewardedAd && admobRewardedAd->CanShowAd()) {
        RewardedAd_SucceededAction = std::move(SucceededAction);
        // This callback does not check that the ad is still current, as WatchFullScreen does. The
        // close handler may already have emptied the field, and the earned reward must still be
        // paid. Taking the action out of the field limits it to one payment.
        admobRewardedAd->Show([self = engine::Ref<AdsManager>(this)](const engine::sdk::Reward&) {
            IDirectAdSdk::Current().ExecuteInUpdate([self] {
                AdsManager* m = self.get();
                if (!m) return;
                auto action = std::exchange(m->RewardedAd_SucceededAction, nullptr);
                if (action) action();
            });
        });
        // The ad is used up by this show, so listeners hear that none is available until the next
        // load succeeds.
        OnRewardedAdStateChanged.Invoke(false);
        return;
    }
    if (!Reachable()) {
        OnRewardedAdsNotReadyCauseNoInternet.Invoke();
        return;
    }
    // After a failed or finished load a tap starts a new one. While the state is Requested it only
    // reports that loading goes on.
    if (rewardedAdsRequestState != RewardedAdsRequestState::Requested) LoadRewardAd();
    OnRewardedAdsNotReadyCauseLoading.Invoke();
}

void AdsManager::ShowApplovinRewardedAds(const std::string& placement, std::function<void()> succeededEvent) {
    if (IsApplovinRewardedReady()) {
        rewardAdsPlacement = placement;
        RewardedAd_SucceededAction = std::move(succeededEvent);
        IMediationSdk::Current().Show(MediationAdKind::Rewarded, Ids().applovinReward);
        OnRewardedAdStateChanged.Invoke(false);
        return;
    }
    if (!Reachable()) {
        OnRewardedAdsNotReadyCauseNoInternet.Invoke();
        return;
    }
    // A scheduled retry is cancelled because the load is requested right here; otherwise both
    // could run.
    StopRoutine(loadRewardedAdsDelayRoutine);
    loadRewardedAdsDelayRoutine = {};
    if (rewardedAdsRequestState != RewardedAdsRequestState::Requested) LoadApplovinRewardedAd();
    OnRewardedAdsNotReadyCauseLoading.Invoke();
}

void AdsManager::DestroyAdmobRewardedAd() {
    DestroyAd(admobRewardedAd);
}

// ---- App-open ads ----

void AdsManager::LoadAdmobAppOpenAd() {
    Debug::LogWarning("try to load app open: AdMob, " + ChainId(admobIdChainAppOpen));
    LoadDirect<engine::sdk::AppOpenAd>(
        {Kind::AppOpen, &AdsManager::admobAppOpenAd, &AdsManager::admobIdChainAppOpen,
         &IDirectAdSdk::LoadAppOpenAd},
        [](AdsManager& m) {
            Debug::LogWarning("app open failed to load: AdMob, " + ChainId(m.admobIdChainAppOpen));
        },
        [](AdsManager& m) {
            // The time of the load is what Stale later measures against.
            m.appOpenAdLoadTime = engine::WallClock::UtcNow();
            Debug::LogWarning("app open loaded: AdMob, " + ChainId(m.admobIdChainAppOpen));
        });
}

void AdsManager::LoadApplovinAppOpenAd() {
    Debug::LogWarning("try to load appopen: Applovin");
    IMediationSdk::Current().Load(MediationAdKind::AppOpen, Ids().applovinAppOpen);
}

bool AdsManager::IsAdmobAppOpenAdReady() const {
    return admobAppOpenAd && admobAppOpenAd->CanShowAd();
}

bool AdsManager::IsApplovinAppOpenAdAvailable() const {
    const std::string unit = adUnitIds ? adUnitIds->applovinAppOpen : std::string();
    return IMediationSdk::Current().IsReady(MediationAdKind::AppOpen, unit);
}

// Unlike the checks for the other kinds, this one also covers permission: ads switched off, a lock
// in force or an app-open ad already showing give false even when an ad is loaded.
bool AdsManager::IsAppOpenAdsAvailable() const {
    if (!adsEnabled || blockAppOpenAd > 0 || isShowingAppOpenAds) return false;
    return IsApplovinAppOpenAdAvailable() || IsAdmobAppOpenAdReady();
}

namespace {
// Two hours or more since the load is stale; a load time in the future (the clock moved back)
// counts as fresh.
bool Stale(const std::optional<std::chrono::system_clock::time_point>& loadTime) {
    if (!loadTime) return false;
    auto age = engine::WallClock::UtcNow() - *loadTime;
    // An ad loaded at 10:00 is fresh at 11:59 and stale at 12:00. If the clock is set back to
    // 09:00, the age is minus one hour and the ad stays fresh.
    return age >= std::chrono::hours(2);
}
} // namespace

// Tries the direct ad first. A result of false means nothing was shown, including the case where a
// stale ad was sent for replacement. The ads switch is checked in IsAppOpenAdsAvailable, not here.
bool AdsManager::ShowAppOpenAds() {
    if (IsAdmobAppOpenAdReady()) return ShowAdmobAppOpenAd();
    if (IsApplovinAppOpenAdAvailable()) return ShowApplovinAppOpenAd();
    return false;
}

bool AdsManager::ShowAdmobAppOpenAd() {
    if (blockAppOpenAd > 0 || isShowingAppOpenAds || !admobAppOpenAd) return false;
    if (Stale(appOpenAdLoadTime)) {
        // A stale ad is never shown; a fresh one replaces it.
        PrepareReload(Kind::AppOpen);
        LoadAppOpenAd();
        return false;
    }
    admobAppOpenAd->Show();
    // True means the show was requested. isShowingAppOpenAds becomes true later, when the opened
    // notification arrives.
    return true;
}

bool AdsManager::ShowApplovinAppOpenAd() {
    if (blockAppOpenAd > 0 || isShowingAppOpenAds || !IsApplovinAppOpenAdAvailable()) return false;
    // Both networks write the same load time, so the age tested is that of the latest app-open
    // load.
    if (Stale(appOpenAdLoadTime)) {
        PrepareReload(Kind::AppOpen);
        LoadAppOpenAd();
        return false;
    }
    IMediationSdk::Current().Show(MediationAdKind::AppOpen, Ids().applovinAppOpen);
    return true;
}

void AdsManager::DestroyAdmobAppOpenAd() {
    DestroyAd(admobAppOpenAd);
}

// ---- Mediation notifications ----

void AdsManager::OnMaxLoaded(MediationAdKind kind, const std::string&,
                             const engine::sdk::MediationAdInfo* info) {
    switch (kind) {
    case MediationAdKind::Interstitial:
        // Missing info counts as zero revenue. The factor turns revenue per impression into
        // revenue per thousand: 0.004 is logged as 4.
        Debug::LogWarning("inter loaded: Applovin: " + engine::ToText((info ? info->Revenue : 0.0) * 1000));
        interRetryAttempt = 0;
        break;
    case MediationAdKind::Rewarded:
        Debug::LogWarning("reward loaded: Applovin");
        rewardRetryAttempt = 0;
        // Ends the Requested state before listeners are told, so a show they start sees a finished
        // load.
        rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
        OnRewardedAdStateChanged.Invoke(true);
        break;
    case MediationAdKind::AppOpen:
        appOpenAdLoadTime = engine::WallClock::UtcNow();
        Debug::LogWarning("app open loaed: Applovin !");
        break;
    }
}

// Translates the mediation kind so that the shared failure handling can be used; what is neither
// interstitial nor rewarded is treated as app-open.
void AdsManager::OnMaxLoadFailed(MediationAdKind kind) {
    OnMediationLoadFailed(kind == MediationAdKind::Interstitial ? Kind::Inter
                          : kind == MediationAdKind::Rewarded   ? Kind::Reward
                                                                : Kind::AppOpen);
}

void AdsManager::OnMaxDisplayed(MediationAdKind kind) {
    ShowPlaceholderPage(kind == MediationAdKind::Interstitial ? Kind::Inter
                        : kind == MediationAdKind::Rewarded   ? Kind::Reward
                                                              : Kind::AppOpen);
    // Keeps the same state as OnFullScreenOpened does for direct ads, so the app-open checks work
    // for either network.
    if (kind == MediationAdKind::AppOpen) {
        isShowingAppOpenAds = true;
        OnAppOpenAdReadyToShow.Invoke(appopenAdsPlacement);
        return;
    }
    LockAppOpenAdsForSeconds(5);
}

void AdsManager::OnMaxDisplayFailed(MediationAdKind kind) {
    OnFullScreenFailed(kind == MediationAdKind::Interstitial ? Kind::Inter
                       : kind == MediationAdKind::Rewarded   ? Kind::Reward
                                                             : Kind::AppOpen);
}

// Interstitials join the direct network's close path, so the placeholder page is told to hide
// twice. Rewarded and app-open ads are handled here: there is no ad object to destroy, and the
// rewarded branch raises its closed event.
void AdsManager::OnMaxHidden(MediationAdKind kind) {
    PlaceholderAdPage::Hide();
    switch (kind) {
    case MediationAdKind::Interstitial:
        OnFullScreenClosed(Kind::Inter);
        break;
    case MediationAdKind::Rewarded:
        PrepareReload(Kind::Reward);
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        LoadRewardAd();
        LockInterAdsForSeconds(interAfterRewardedCooldown);
        RaiseClosed(OnRewardedAdClosed, rewardAdsPlacement);
        break;
    case MediationAdKind::AppOpen:
        PrepareReload(Kind::AppOpen);
        // Mediation app-open ads also lock the next app-open ad for 5 s, on top of the 15 s for
        // interstitials.
        LockAppOpenAdsForSeconds(5);
        LockInterAdsForSeconds(15);
        isShowingAppOpenAds = false;
        LoadAppOpenAd();
        RaiseClosed(OnAppOpenAdClosed, appopenAdsPlacement);
        appopenAdsPlacement = Placement_AppOpenAppPaused;
        break;
    }
}

void AdsManager::OnMaxRevenuePaid(MediationAdKind kind, const engine::sdk::MediationAdInfo* info) {
    // Without info there is no amount to record, and the impression event is skipped as well.
    if (!info) return;
    switch (kind) {
    case MediationAdKind::Interstitial:
        RecordMediationRevenue(interAdsPlacement, "INTER", info);
        Debug::LogWarning("inter show: Applovin: " + engine::ToText(info->Revenue * 1000));
        // For mediation ads the paid notification also stands for the impression, while direct ads
        // report the two separately. App-open revenue is recorded without an impression event.
        OnInterstitialAdRecordImpression.Invoke(interAdsPlacement);
        break;
    case MediationAdKind::Rewarded:
        RecordMediationRevenue(rewardAdsPlacement, "REWARD", info);
        OnRewardedAdRecordImpression.Invoke(rewardAdsPlacement);
        break;
    case MediationAdKind::AppOpen:
        RecordMediationRevenue(appopenAdsPlacement, "APP_OPEN", info);
        break;
    }
}

} // namespace platform
