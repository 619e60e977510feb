// Banners: the show-request counter, the direct network's banner wrapper, the mediation banner,
// the height probe and the collapsible banner.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/ads/AdsManager.h"

namespace platform {

using engine::Debug;
using engine::sdk::AdPosition;
using engine::sdk::AdRequest;
using engine::sdk::AdSize;
using engine::sdk::BannerOrientation;
using engine::sdk::BannerView;
using engine::sdk::IDirectAdSdk;
using engine::sdk::IMediationSdk;
using engine::sdk::MediationBannerPosition;
using engine::sdk::TestUnitIds;

// ---- The wrapper ----

void AdsManager::AdmobBanner::OnMain(std::weak_ptr<AdmobBanner> banner, std::weak_ptr<BannerView> view,
                                     std::function<void(AdmobBanner&)> work) {
    // The checks wait until the queued work runs, because Load may have swapped the view by then.
    // If view A fails after B has replaced it, A no longer equals bannerView and its failure is
    // dropped.
    IDirectAdSdk::Current().ExecuteInUpdate([banner, view, work = std::move(work)] {
        auto self = banner.lock();
        auto source = view.lock();
        // A view that is no longer the wrapper's current one reports nothing, so retries never pile up.
        if (!self || !source || !self->adsManager || self->bannerView != source) return;
        work(*self);
    });
}

// Replaces the current view with a new one and requests an ad for the chain's current id. First
// loads, retry timers and the close handler all come through here, so a repeated call drops the
// earlier view together with its late notifications.
void AdsManager::AdmobBanner::Load() {
    AdsManager* manager = adsManager.get();
    if (!manager) {
        Debug::LogError("The " + name + " banner has no ads manager and cannot load");
        return;
    }
    isShowing = false;
    adLoaded = false;
    Dispose();
    // In test mode the chain is rebuilt on each load with the single test id and a 0.5 s delay.
    // This replaces ids set by the Use methods and lets a banner without ids pass the check below.
    if (manager->useAdmobTestId) idChain.emplace(std::string(TestUnitIds::Banner), 0.5f);
    if (!idChain) {
        Debug::LogError("The " + name + " banner has no ad unit ids and cannot load");
        return;
    }
    AdSize size = AdSize::AnchoredAdaptive(BannerOrientation::Landscape, AdSize::FullWidth);
    bannerView = IDirectAdSdk::Current().CreateBannerView(
        idChain->GetId(), size, manager->useBottomBanner ? AdPosition::Bottom : AdPosition::Top);
    // The local strong reference keeps this view alive until LoadAd returns, even if bannerView
    // changes meanwhile.
    std::shared_ptr<BannerView> view = bannerView;
    // The view holds these listeners, so they hold it only weakly.
    std::weak_ptr<BannerView> source = view;
    std::weak_ptr<AdmobBanner> weak = weak_from_this();
    // Turns a handler pointer into work for OnMain, so the four plain events share its checks.
    // OnPaid is wired separately because it has to carry its value along.
    auto relay = [weak, view = source](void (AdmobBanner::*handler)()) {
        OnMain(weak, view, [handler](AdmobBanner& b) { (b.*handler)(); });
    };
    view->OnLoaded.Add([relay] { relay(&AdmobBanner::OnLoaded); });
    view->OnLoadFailed.Add([relay](const engine::sdk::AdError&) { relay(&AdmobBanner::OnLoadFailed); });
    view->OnExpandedOpened.Add([relay] { relay(&AdmobBanner::OnExpandedOpened); });
    view->OnExpandedClosed.Add([relay] { relay(&AdmobBanner::OnExpandedClosed); });
    view->OnPaid.Add([weak, view = source](const engine::sdk::AdValue& value) {
        OnMain(weak, view, [value](AdmobBanner& b) {
            if (AdsManager* m = b.adsManager.get()) m->RecordDirectRevenue(b.placement, b.format, value);
        });
    });

    AdRequest request;
    // The collapsible extra names the same edge as the view's position above, and the request id
    // is taken from the clock anew for each load. Hiding the view before LoadAd keeps a finished
    // load off the screen until ShowCollapsibleBanner picks it.
    if (loadAsCollapsible) {
        request.extras["collapsible"] = manager->useBottomBanner ? "bottom" : "top";
        request.extras["collapsible_request_id"] = std::to_string(engine::Time::RealtimeMilliseconds());
        view->Hide();
    }
    view->LoadAd(request);
}

// isShowing records that a view was told to show, not that an ad has arrived. Without a view the
// flag is left alone.
void AdsManager::AdmobBanner::Show() {
    if (!bannerView) return;
    bannerView->Show();
    isShowing = true;
}

void AdsManager::AdmobBanner::Hide() {
    if (bannerView) bannerView->Hide();
    isShowing = false;
}

// bannerView is emptied before Destroy, so a notification caused by the destruction no longer
// matches the current view in OnMain. isShowing and adLoaded are not touched; Load clears them
// itself.
void AdsManager::AdmobBanner::Dispose() {
    if (!bannerView) return;
    auto view = std::move(bannerView);
    bannerView.reset();
    view->Destroy();
}

bool AdsManager::AdmobBanner::IsCollapsible() const {
    return bannerView && adLoaded && bannerView->IsCollapsible();
}

void AdsManager::AdmobBanner::SetAsAdaptive() {
    loadAsCollapsible = reloadIfNotCollapsible = hideOnClose = reloadOnClose = false;
}

// The banner will request collapsible ads, hide when the expanded ad closes and then reload. The
// argument decides whether OnLoaded keeps retrying when a plain banner arrives instead.
void AdsManager::AdmobBanner::SetAsCollapsible(bool reloadIfNotCollapsible_) {
    reloadIfNotCollapsible = reloadIfNotCollapsible_;
    loadAsCollapsible = hideOnClose = reloadOnClose = true;
}

std::string AdsManager::AdmobBanner::GetStatusString() const {
    return Debug::Format("{0}-loaded: {1}-collap: {2}-show: {3}", name, adLoaded, IsCollapsible(), isShowing);
}

// Applies the manager's counter to a banner that has just loaded, so show and hide requests made
// during the load are not lost. With a count of 0 the new banner stays hidden.
void AdsManager::AdmobBanner::ApplyVisibility() {
    AdsManager* manager = adsManager.get();
    if (manager && manager->isShowingBanner >= 1 && manager->adsEnabled)
        Show();
    else
        Hide();
}

void AdsManager::AdmobBanner::OnLoaded() {
    adLoaded = true;
    if (idChain) idChain->Reset();
    loadRetryAttemp = 0;
    if (!loadAsCollapsible) {
        ApplyVisibility();
        return;
    }
    // A plain banner is swapped for a new request after 5 s while reloadIfNotCollapsible is set.
    // SemiStep clears that flag once the banner is on screen, so later loads are not replaced for
    // this reason.
    if (!IsCollapsible() && reloadIfNotCollapsible) {
        if (AdsManager* manager = adsManager.get())
            manager->ExecuteDelayRealtime(
                [weak = weak_from_this()] {
                    if (auto self = weak.lock()) self->Load();
                },
                5);
    }
}

// Walks down the id chain. Above the bottom, a failure moves to the next id and waits
// reloadDelayed. At the bottom the chain restarts and the wait comes from BackOffSeconds, called
// with 1 the first time, 2 the next, until a successful load sets the count back to 0.
void AdsManager::AdmobBanner::OnLoadFailed() {
    adLoaded = false;
    AdsManager* manager = adsManager.get();
    if (!manager || !idChain) return;
    float delay = idChain->reloadDelayed;
    if (!idChain->IsBottom()) {
        idChain->Next();
    } else {
        idChain->Reset();
        delay = BackOffSeconds(++loadRetryAttemp);
    }
    manager->ExecuteDelayRealtime(
        [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->Load();
        },
        delay);
}

void AdsManager::AdmobBanner::OnExpandedOpened() {
    Debug::LogWarning(name + " open event");
    if (OnAdOpen) OnAdOpen();
}

// The expanded ad is spent, so adLoaded drops first and the banner cannot be picked as ready
// again. Hide comes before Load because Load replaces the view, and OnAdClose runs last, when any
// reload has already been requested.
void AdsManager::AdmobBanner::OnExpandedClosed() {
    Debug::LogWarning(name + " close event");
    adLoaded = false;
    if (hideOnClose) Hide();
    if (reloadOnClose) Load();
    if (OnAdClose) OnAdClose();
}

// ---- The counter and the two banner kinds ----

void AdsManager::SetBannerVisibility(bool visible) {
    // Requests are counted, so calls must be paired. Two shows give 2, one hide leaves 1 and the
    // banner stays; the second hide gives 0 and removes it. An extra hide gives -1, and the next
    // show only returns the count to 0.
    isShowingBanner += visible ? 1 : -1;
    if (useApplovinBanner) UpdateApplovinBannerAdVisibility();
    if (useAdmobBanner) UpdateAdmobBannerAdVisibility();
    if (OnBannerVisibilityUpdated) OnBannerVisibilityUpdated(isShowingBanner);
}

// Besides the counter and the ads switch, a showing app-open ad also hides this banner. The result
// is worked out at the moment of the call, so a change to any of the three needs another call.
void AdsManager::UpdateApplovinBannerAdVisibility() {
    const std::string unit = adUnitIds ? adUnitIds->applovinBanner : std::string();
    if (isShowingBanner <= 0 || !adsEnabled || isShowingAppOpenAds) {
        Debug::LogWarning("hide applovin banner");
        IMediationSdk::Current().HideBanner(unit);
    } else {
        Debug::LogWarning("show applovin banner");
        IMediationSdk::Current().ShowBanner(unit);
    }
}

// Acts on whatever adaptiveBanner points to, which is the semi-adaptive banner once SemiStep has
// run.
void AdsManager::UpdateAdmobBannerAdVisibility() {
    if (isShowingBanner <= 0 || !adsEnabled) {
        Debug::LogWarning("hide admob banner");
        adaptiveBanner->Hide();
        return;
    }
    Debug::LogWarning("show admob banner");
    adaptiveBanner->Show();
}

// If no ids can be extracted, nothing changes and useAdmobBanner keeps its value. Otherwise the
// manager and the chain are set before Load, which refuses to run without them.
void AdsManager::UseAdMobAdaptiveBanner(const std::string& ids_data, float reloadDelayed) {
    auto ids = ExtractIds(ids_data, Ids().admobAdaptiveBannerDefault);
    if (!ids) return;
    useAdmobBanner = true;
    AdmobBanner& banner = *adaptiveBanner;
    banner.adsManager = this;
    banner.name = "ADAPTIVE";
    banner.format = "ADAPTIVE_BANNER";
    banner.placement = Placement_BannerAdmobAdaptive;
    banner.SetAsAdaptive();
    banner.idChain.emplace(std::move(*ids), reloadDelayed);
    banner.Load();
}

void AdsManager::LoadAdmobAdaptiveBannerAd() {
    adaptiveBanner->Load();
}

void AdsManager::UseApplovinBanner() {
    useApplovinBanner = true;
    StartRoutine(SetupApplovinBannerWhenReady());
}

engine::Routine AdsManager::SetupApplovinBannerWhenReady() {
    // The mediation calls below wait for initialization, while UseApplovinBanner may be called
    // earlier.
    co_await engine::WaitUntil([this] { return isApplovinInitialized; });
    IMediationSdk& max = IMediationSdk::Current();
    max.OnBannerRevenuePaid.Add(
        engine::Delegate<void(const std::string&, const engine::sdk::MediationAdInfo*)>::Bound(
            this, [this](const std::string&, const engine::sdk::MediationAdInfo* info) {
                RecordMediationRevenue(bannerAdsPlacement, "BANNER", info);
            }));
    // A width of -1 asks for the height at full screen width. The density turns it into pixels: 50
    // units at density 3 give 150.
    auto height = [&max] { return max.GetAdaptiveBannerHeight(-1) * max.GetScreenDensity(); };
    bannerHeight = height();
    OnBannerResized.Invoke(bannerHeight);
    const std::string unit = Ids().applovinBanner;
    max.CreateBanner(unit, useBottomBanner ? MediationBannerPosition::BottomCenter
                                           : MediationBannerPosition::TopCenter);
    max.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    // Visibility requests may have arrived before the banner existed, so the counter is applied
    // again now.
    UpdateApplovinBannerAdVisibility();
    max.SetBannerBackgroundColor(unit, engine::Color(0, 0, 0, 1));
    // The height is measured again after creation, so OnBannerResized listeners are called twice
    // and must accept a repeated value.
    bannerHeight = height();
    OnBannerResized.Invoke(bannerHeight);
}

// Creates one view just to measure it; it is never loaded here. The view is kept for later calls,
// so the orientation and position settings of the first call stay in effect. Needs a live manager
// instance.
float AdsManager::GetAdaptiveBannerHeightInPixels() {
    AdsManager* manager = Instance();
    if (!manager->dummyBannerView) {
        AdSize size = AdSize::AnchoredAdaptive(manager->usePortraitBanner ? BannerOrientation::Portrait
                                                                          : BannerOrientation::Landscape,
                                               AdSize::FullWidth);
        manager->dummyBannerView = IDirectAdSdk::Current().CreateBannerView(
            TestUnitIds::Banner, size, manager->useBottomBanner ? AdPosition::Bottom : AdPosition::Top);
    }
    return manager->dummyBannerView->GetHeightInPixels();
}

// The size counts as ready once the height is above 0, which the mediation banner's setup routine
// brings about.
float AdsManager::GetMaxBannerHeightInPixels(bool& bannerSizeReady) const {
    bannerSizeReady = bannerHeight > 0;
    return bannerHeight;
}

// ---- The collapsible banner ----

void AdsManager::UseAdmobCollapsibleBanner(const std::string& ids_data, float reloadDelayed) {
    auto ids = ExtractIds(ids_data, Ids().admobCollapsibleBannerDefault);
    if (!ids) return;
    AdmobBanner& banner = *collapsibleBanner;
    banner.adsManager = this;
    banner.name = "COLLAPSIBLE";
    banner.format = "COLLAPSIBLE_BANNER";
    banner.SetAsCollapsible(false);
    banner.idChain.emplace(std::move(*ids), reloadDelayed);
    // The first load waits 5 s, against 2 s for the semi-adaptive banner. The timer holds the
    // banner weakly, so it does nothing if the banner is gone.
    ExecuteDelayRealtime(
        [weak = std::weak_ptr<AdmobBanner>(collapsibleBanner)] {
            if (auto b = weak.lock()) b->Load();
        },
        5);
}

void AdsManager::UseAdmobSemiAdaptiveBanner(const std::string& ids_data, float reloadDelayed) {
    auto ids = ExtractIds(ids_data, "");
    if (!ids) return;
    AdmobBanner& banner = *semiAdaptiveBanner;
    banner.adsManager = this;
    banner.name = "SEMI";
    banner.format = "ADAPTIVE_BANNER";
    banner.placement = Placement_BannerAdmobAdaptive;
    banner.SetAsCollapsible(true);
    banner.idChain.emplace(std::move(*ids), reloadDelayed);
    ExecuteDelayRealtime(
        [weak = std::weak_ptr<AdmobBanner>(semiAdaptiveBanner)] {
            if (auto b = weak.lock()) b->Load();
        },
        2);
}

void AdsManager::LoadAdmobCollapsibleBannerAd() {
    collapsibleBanner->Load();
}

void AdsManager::ShowCollapsibleBanner(const std::string& placement, std::function<void()> OpenningEvent,
                                       std::function<void()> ClosedEvent, float delayTime) {
    // The callbacks are stored before the show because the open and close handlers take them from
    // these fields. A new call replaces callbacks that have not run yet.
    CollapsibleBannerOpenningEvent = std::move(OpenningEvent);
    CollapsibleBannerClosedEvent = std::move(ClosedEvent);
    ShowCollapsibleBanner(placement, delayTime);
}

// Refuses while ads are off or the pause after an earlier collapsible is running. Otherwise it
// picks between the two banners that can expand, and falls back to showing the collapsible banner
// as it is.
bool AdsManager::ShowCollapsibleBanner(const std::string& placement, float delayTime) {
    if (!adsEnabled || !doneCollapsibleBannerInterval) return false;
    auto ready = [](const AdmobBanner& b) { return b.adLoaded && !b.isShowing && b.IsCollapsible(); };
    bool a = ready(*collapsibleBanner);
    bool b = ready(*semiAdaptiveBanner);
    // With both ready, useSemiBannerAsCollapsible breaks the tie and the banner shows without
    // delay.
    if (a && b) {
        if (useSemiBannerAsCollapsible)
            SemiStep(placement);
        else {
            collapsibleBanner->placement = placement;
            CollapsibleStep();
        }
        useSemiBannerAsCollapsible = false;
        return false;
    }
    if (a || b) {
        // With one ready, the show waits for both delays added together: a configured 1 s plus
        // 0.15 s from the caller gives 1.15 s. The choice is captured now, so the timer does not
        // ask again which banner is ready.
        ExecuteDelayRealtime(
            [this, placement, a] {
                if (a) {
                    collapsibleBanner->placement = placement;
                    CollapsibleStep();
                } else {
                    SemiStep(placement);
                }
            },
            admobCollapsibleBannerShowDelayTime + delayTime);
        useSemiBannerAsCollapsible = !useSemiBannerAsCollapsible;
        return true;
    }
    AdmobBanner& fallback = *collapsibleBanner;
    if (fallback.isShowing) return false;
    if (!fallback.adsManager || !fallback.idChain) return true;
    fallback.Show();
    // The fallback may never expand and so never send a close event, so a timer hides and reloads
    // it. A duration of 0 or less leaves it on screen.
    if (admobCollapsibleBannerShowDuration > 0) {
        ExecuteDelayRealtime(
            [weak = std::weak_ptr<AdmobBanner>(collapsibleBanner)] {
                auto banner = weak.lock();
                if (!banner) return;
                banner->Hide();
                banner->Load();
            },
            admobCollapsibleBannerShowDuration);
    }
    return true;
}

void AdsManager::CollapsibleStep() {
    AdmobBanner& banner = *collapsibleBanner;
    banner.OnAdOpen = [this] { OnCollapsibleOpened(); };
    banner.OnAdClose = [this] { OnCollapsibleClosed(); };
    banner.Show();
}

void AdsManager::SemiStep(const std::string& placement) {
    AdmobBanner& banner = *semiAdaptiveBanner;
    // Closing the expanded ad must leave this banner in place as the ordinary one, so hiding and
    // reloading on close are switched off before it shows.
    banner.hideOnClose = banner.reloadOnClose = banner.reloadIfNotCollapsible = false;
    banner.placement = placement;
    banner.OnAdOpen = [this] { OnCollapsibleOpened(); };
    banner.OnAdClose = [this] { OnCollapsibleClosed(); };
    banner.Show();
    // From now on the semi-adaptive banner is the adaptive one.
    if (adaptiveBanner != semiAdaptiveBanner) {
        // The old adaptive view is destroyed so that two banners do not overlap. On later calls
        // both pointers are equal, and disposing would destroy the banner just shown.
        adaptiveBanner->Dispose();
        adaptiveBanner = semiAdaptiveBanner;
    }
}

void AdsManager::OnCollapsibleOpened() {
    // The field is emptied before the call, so the callback runs once and can store a new one for
    // the next show.
    auto action = std::exchange(CollapsibleBannerOpenningEvent, nullptr);
    if (action) action();
}

engine::Routine AdsManager::CollapsibleBannerPause(float seconds) {
    doneCollapsibleBannerInterval = false;
    co_await engine::WaitForSecondsRealtime{seconds};
    doneCollapsibleBannerInterval = true;
}

void AdsManager::OnCollapsibleClosed() {
    // With an interval of 30, ShowCollapsibleBanner returns false for the next 30 s of real time,
    // even if game time is paused.
    StartRoutine(CollapsibleBannerPause(collapsibleBannerInterval));
    auto action = std::exchange(CollapsibleBannerClosedEvent, nullptr);
    if (action) action();
}

void AdsManager::SetAdmobCollapsibleBannerInterval(float interval) {
    StartRoutine(CollapsibleBannerPause(interval));
}

} // namespace platform
