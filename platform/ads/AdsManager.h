#pragma once
// The one process-wide owner of every ad: it starts the two networks, keeps an interstitial, a
// rewarded and an app-open ad loaded along the direct network's id chains or from the mediation
// network, refuses to show while a timed lock is on, runs the banners and reports revenue,
// impressions and closes to whoever listens.
//
// Everything runs on the main thread. The direct network calls back from its own threads, so each
// of its callbacks is handed to the main thread first, and dropped there when the manager or the ad
// object it came from is no longer current.
#include "engine/async/Routine.h"
#include "engine/core/Delegate.h"
#include "engine/sdk/ads/DirectAdSdk.h"
#include "engine/sdk/ads/MediationSdk.h"
#include "platform/ads/AdUnitIds.h"
#include "platform/ads/AdmobIdChain.h"
#include "platform/ads/InterAdCloseReason.h"
#include "platform/ads/native/AdMobNativeAdConfigPool.h"
#include "platform/ads/native/NativeAdsHandler.h"
#include "platform/singleton/SGTMB.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AdsManager : public SGTMB<AdsManager> {
public:
    enum class RewardedAdsRequestState { None = 0, Requested = 1, Succeeded = 2, Failed = 3 };

    static constexpr const char* Placement_AppOpenAppOpen = "app_open";
    static constexpr const char* Placement_AppOpenAppPaused = "app_paused";
    static constexpr const char* Placement_BannerAdmobAdaptive = "admob_adaptive";

    // A direct-network banner of the manager's own: the adaptive, collapsible or semi-adaptive one.
    class AdmobBanner : public std::enable_shared_from_this<AdmobBanner> {
    public:
        void Load();
        void Show();
        void Hide();
        // Destroys the view; safe to call again.
        void Dispose();
        bool IsLoaded() const { return adLoaded; }
        bool IsShowing() const { return isShowing; }
        bool IsCollapsible() const;
        void SetAsAdaptive();
        void SetAsCollapsible(bool reloadIfNotCollapsible_);
        std::string GetStatusString() const;

        engine::Ref<AdsManager> adsManager;
        std::string name;
        std::string placement;
        std::string format;
        bool loadAsCollapsible = false;
        bool reloadIfNotCollapsible = false;
        bool hideOnClose = false;
        bool reloadOnClose = false;
        std::shared_ptr<engine::sdk::BannerView> bannerView;
        int loadRetryAttemp = 0;
        bool adLoaded = false;
        std::optional<AdmobIdChain> idChain;
        std::function<void()> OnAdOpen;
        std::function<void()> OnAdClose;
        bool isShowing = false;

    private:
        void OnLoaded();
        void OnLoadFailed();
        void OnExpandedOpened();
        void OnExpandedClosed();
        // Called on the network's thread: runs `work` on the main thread when the banner still has
        // its manager and `view` is still its current view; events of a replaced view are dropped.
        static void OnMain(std::weak_ptr<AdmobBanner> banner, std::weak_ptr<engine::sdk::BannerView> view,
                           std::function<void(AdmobBanner&)> work);
        void ApplyVisibility();
    };

    AdsManager();

    // Set by the first scene; the manager works without them, with empty ids and an error logged.
    std::shared_ptr<AdUnitIds> adUnitIds;
    std::shared_ptr<AdMobNativeAdConfigPool> nativeAdConfigPool;

    // Settings, seconds of real time where a value is a time.
    float interAdsInterval = 25;
    float interAfterRewardedCooldown = 15;
    float collapsibleBannerInterval = 10;
    float admobCollapsibleBannerShowDelayTime = 0.3f;
    float admobCollapsibleBannerShowDuration = 8;
    bool reloadAdmobAdaptiveBannerOnAdsClosed = false;
    bool adsEnabled = true;
    bool usePortraitBanner = false;
    bool useBottomBanner = false;
    bool useAdmobTestId = false;

    // State.
    bool isApplovinInitialized = false;
    bool isAdmobInitialized = false;
    int interAdsIntervalCompleted = 0;
    int blockAppOpenAd = 0;
    std::string interAdsPlacement;
    std::string rewardAdsPlacement;
    std::string appopenAdsPlacement = Placement_AppOpenAppOpen;
    std::string bannerAdsPlacement;
    std::function<void(InterAdCloseReason)> InterstitialAd_CloseAction;
    std::function<void()> RewardedAd_SucceededAction;
    std::function<void()> CollapsibleBannerOpenningEvent;
    std::function<void()> CollapsibleBannerClosedEvent;
    int interRetryAttempt = 0;
    int rewardRetryAttempt = 0;
    int appOpenRetryAttemp = 0;
    std::shared_ptr<engine::sdk::InterstitialAd> admobInterAd;
    std::shared_ptr<engine::sdk::RewardedAd> admobRewardedAd;
    std::shared_ptr<engine::sdk::AppOpenAd> admobAppOpenAd;
    std::optional<AdmobIdChain> admobIdChainInter;
    std::optional<AdmobIdChain> admobIdChainReward;
    std::optional<AdmobIdChain> admobIdChainAppOpen;
    bool shouldLoadAdmobInterAd = false;
    bool shouldLoadAdmobRewardAd = false;
    bool shouldLoadAdmobAppOpenAd = false;
    RewardedAdsRequestState rewardedAdsRequestState = RewardedAdsRequestState::None;
    engine::RoutineHandle loadRewardedAdsDelayRoutine;
    engine::RoutineHandle RoutineLoadRWDelayed;
    bool isShowingAppOpenAds = false;
    std::optional<std::chrono::system_clock::time_point> appOpenAdLoadTime;
    bool useApplovinBanner = false;
    bool useAdmobBanner = false;
    int isShowingBanner = 0;
    float bannerHeight = 0;
    // The semi-adaptive step makes the adaptive banner refer to the semi-adaptive one, so both are
    // shared.
    std::shared_ptr<AdmobBanner> adaptiveBanner;
    std::shared_ptr<AdmobBanner> collapsibleBanner;
    std::shared_ptr<AdmobBanner> semiAdaptiveBanner;
    std::shared_ptr<engine::sdk::BannerView> dummyBannerView;
    bool doneCollapsibleBannerInterval = true;
    bool useSemiBannerAsCollapsible = true;
    std::map<std::string, std::deque<std::shared_ptr<NativeAdsHandler>>> preloadedNativeAds;

    // Class-level notifications; a listener adds and removes itself.
    static inline engine::Event<const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&, double, const std::string&>
        OnAdsRevenueRecordedEvent;
    static inline engine::Event<const std::string&> OnInterstitialAdRecordImpression;
    static inline engine::Event<const std::string&> OnRewardedAdRecordImpression;
    static inline engine::Event<const std::string&> OnInterstitialAdClosed;
    static inline engine::Event<const std::string&> OnRewardedAdClosed;
    static inline engine::Event<bool> OnRewardedAdStateChanged;
    static inline engine::Event<> OnRewardedAdsNotReadyCauseLoading;
    static inline engine::Event<> OnRewardedAdsNotReadyCauseNoInternet;
    static inline engine::Event<const std::string&> OnAppOpenAdReadyToShow;
    static inline engine::Event<const std::string&> OnAppOpenAdClosed;
    static inline std::function<void(int)> OnBannerVisibilityUpdated;
    static inline engine::Event<float> OnBannerResized;

    // Start-up and settings.
    void Initialize(std::function<void(const std::string&, int)> OnNetworkInitialized = {});
    bool Initialized() const { return isApplovinInitialized; }
    bool AdMobInitialized() const { return isAdmobInitialized; }
    void SetAdsEnabled(bool flag);
    void SetInterAdsInterval(float value) { interAdsInterval = value; }
    void SetInterAfterRewardCooldown(float value) { interAfterRewardedCooldown = value; }
    void SetCollapsibeBannerInterval(float value) { collapsibleBannerInterval = value; }
    void SetCollapsibleBannerShowDelayTime(float value) { admobCollapsibleBannerShowDelayTime = value; }
    void SetCollapsibeBannerShowDuration(float value) { admobCollapsibleBannerShowDuration = value; }
    void SetReloadAdmobAdaptiveBannerOnAdsClosed(bool value) { reloadAdmobAdaptiveBannerOnAdsClosed = value; }
    void UsePortraitBanner() { usePortraitBanner = true; }
    void UseLandscapeBanner() { usePortraitBanner = false; }
    void UseBottomBanner() { useBottomBanner = true; }
    void UseTopBanner() { useBottomBanner = false; }
    void UseAdmobTestId(bool flag) { useAdmobTestId = flag; }

    // Locks and delayed runs.
    void LockInterAdsForSeconds(float duration);
    void SetAdsInterval(float interval) { LockInterAdsForSeconds(interval); }
    void LockAppOpenAdsForSeconds(float duration);
    void ExecuteOnAdMobReady(std::function<void()> action);
    void ExecuteDelay(std::function<void()> action, float delay);
    void ExecuteDelayRealtime(std::function<void()> action, float delay);

    // Id chains.
    static std::optional<std::vector<std::string>> ExtractIds(const std::string& input,
                                                              const std::string& fallbackId);
    void SetAdmobInterIdChain(const std::string& ids_data, float reloadDelayed);
    void SetAdmobRewardIdChain(const std::string& ids_data, float reloadDelayed);
    void SetAdmobAppOpenIdChain(const std::string& ids_data, float reloadDelayed);

    // Interstitials.
    void LoadInterAd();
    void ShowInterAds(const std::string& placement, std::function<void(InterAdCloseReason)> ClosedEvent);
    bool IsInterAdsAvailable() const;
    bool IsAdmobInterAdReady() const;
    bool IsApplovinInterstitialLoaded() const;
    void ShowAdmobInterstitialAd(const std::string& position,
                                 std::function<void(InterAdCloseReason)> CloseAction);
    void ShowApplovinInterstitialAds(const std::string& placement,
                                     std::function<void(InterAdCloseReason)> ClosedEvent);
    void LoadAdmobInterstitialAd();
    void LoadApplovinInterstitialAd();
    void DestroyAdmobInterstitialAd();

    // Rewarded ads.
    void LoadRewardAd();
    void ShowRewardAds(const std::string& placement, std::function<void()> succeededEvent);
    bool IsRewardAdsAvailable() const;
    bool IsAdmobRewardedReady() const;
    bool IsApplovinRewardedReady() const;
    void ShowAdmobRewardedAd(const std::string& position, std::function<void()> SucceededAction);
    void ShowApplovinRewardedAds(const std::string& placement, std::function<void()> succeededEvent);
    void LoadAdmobRewardedAd();
    void LoadApplovinRewardedAd();
    void LoadAdmobRewardedAdDelayed(float delay);
    void DestroyAdmobRewardedAd();

    // App-open ads.
    void LoadAppOpenAd();
    bool ShowAppOpenAds();
    bool ShowAdmobAppOpenAd();
    bool ShowApplovinAppOpenAd();
    bool IsAppOpenAdsAvailable() const;
    bool IsShowingAppOpenAds() const { return isShowingAppOpenAds; }
    bool IsAdmobAppOpenAdReady() const;
    bool IsApplovinAppOpenAdAvailable() const;
    void LoadAdmobAppOpenAd();
    void LoadApplovinAppOpenAd();
    void DestroyAdmobAppOpenAd();

    // Banners.
    void ShowBanner() { SetBannerVisibility(true); }
    void HideBanner() { SetBannerVisibility(false); }
    void SetBannerVisibility(bool visible);
    bool GetBannerVisibility() const { return isShowingBanner > 0; }
    void UseAdMobAdaptiveBanner(const std::string& ids_data, float reloadDelayed);
    void LoadAdmobAdaptiveBannerAd();
    void UseApplovinBanner();
    void UpdateApplovinBannerAdVisibility();
    void UpdateAdmobBannerAdVisibility();
    static float GetAdaptiveBannerHeightInPixels();
    float GetMaxBannerHeightInPixels(bool& bannerSizeReady) const;

    // The collapsible banner.
    void UseAdmobCollapsibleBanner(const std::string& ids_data, float reloadDelayed);
    void UseAdmobSemiAdaptiveBanner(const std::string& ids_data, float reloadDelayed);
    bool ShowCollapsibleBanner(const std::string& placement, float delayTime);
    void ShowCollapsibleBanner(const std::string& placement, std::function<void()> OpenningEvent,
                               std::function<void()> ClosedEvent, float delayTime);
    void LoadAdmobCollapsibleBannerAd();
    void SetAdmobCollapsibleBannerInterval(float interval);

    // Native ads.
    void LoadNativeAdConfig(const std::string& data);
    std::shared_ptr<NativeAdsHandler> RequestNativeAd(const std::string& key, const std::string& placement);
    std::shared_ptr<NativeAdsHandler> RequestPreloadedNativeAd(const std::string& key,
                                                               const std::string& position);
    void PreLoadAdWithKey(const std::string& key);
    bool ContainNativeKey(const std::string& key);

    // The plug-in's medium rectangle.
    void UseApplovinMrec();
    void ShowMrec();
    void HideMrec();
    void UpdateMrecPositionAndSize(float width, float height, float left, float top);
    void UpdateMrecScale(float scale);

    // Runs `work` on the main thread through the direct network's executor, unless the manager is
    // gone by then.
    void OnMainThread(std::function<void(AdsManager&)> work);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class Kind { Inter, Reward, AppOpen };

    engine::Routine LockRoutine(int AdsManager::*counter, float seconds, bool realTime);
    engine::Routine DelayedRun(std::function<void()> action, float delay, bool realTime);
    engine::Routine WaitForAdMob(std::function<void()> action);
    engine::Routine SetupApplovinBannerWhenReady();
    engine::Routine CollapsibleBannerPause(float seconds);

    const AdUnitIds& Ids();
    void SubscribeMediation();
    void OnMediationInitialized();
    void LoadKind(Kind kind);
    void OnDirectLoadFailed(Kind kind);
    void OnMediationLoadFailed(Kind kind);
    void PrepareReload(Kind kind);
    void RaiseClosed(engine::Event<const std::string&>& event, const std::string& placement);
    void RecordRevenue(const std::string& tag, const std::string& placement, const std::string& adUnit,
                       const std::string& network, const std::string& format, double revenue,
                       const std::string& currency);
    void RecordDirectRevenue(const std::string& placement, const std::string& format,
                             const engine::sdk::AdValue& value);
    void RecordMediationRevenue(const std::string& placement, const std::string& format,
                                const engine::sdk::MediationAdInfo* info);
    // The direct network's members of one full-screen kind: its ad, its id chain and the SDK's load.
    template <typename Ad> struct DirectSlot {
        Kind kind;
        std::shared_ptr<Ad> AdsManager::*ad;
        std::optional<AdmobIdChain> AdsManager::*chain;
        void (engine::sdk::IDirectAdSdk::*load)(const std::string&, const engine::sdk::AdRequest&,
                                                engine::sdk::AdLoadCallback<Ad>);
    };
    using LoadStep = void (*)(AdsManager&);
    // One direct load of a kind: the old ad destroyed, the load for the chain's current id, and its
    // answer on the main thread while the manager lives: `onFailed` then the chain's failure rule, or
    // the ad stored and watched, then `onLoaded`.
    template <typename Ad> void LoadDirect(const DirectSlot<Ad>& slot, LoadStep onFailed, LoadStep onLoaded);
    template <typename Ad> void WatchFullScreen(const std::shared_ptr<Ad>& ad, const DirectSlot<Ad>& slot);
    void ShowPlaceholderPage(Kind kind);
    void OnFullScreenOpened(Kind kind);
    void OnFullScreenClosed(Kind kind);
    void OnFullScreenFailed(Kind kind);
    void CollapsibleStep();
    void SemiStep(const std::string& placement);
    void OnCollapsibleOpened();
    void OnCollapsibleClosed();

    // Mediation notifications, bound to the manager.
    void OnMaxLoaded(engine::sdk::MediationAdKind kind, const std::string& unit,
                     const engine::sdk::MediationAdInfo* info);
    void OnMaxLoadFailed(engine::sdk::MediationAdKind kind);
    void OnMaxDisplayed(engine::sdk::MediationAdKind kind);
    void OnMaxDisplayFailed(engine::sdk::MediationAdKind kind);
    void OnMaxHidden(engine::sdk::MediationAdKind kind);
    void OnMaxRevenuePaid(engine::sdk::MediationAdKind kind, const engine::sdk::MediationAdInfo* info);

    bool mediationSubscribed = false;
};

} // namespace platform
