#pragma once
// The direct ad network as the game sees it. Its callbacks and events come from the network's own
// threads, never inside a frame: a listener hands its work to ExecuteInUpdate, which runs it on the
// main thread in the next frame. A real binding would implement these classes; here
// ScriptedDirectAdSdk does.
#include "engine/core/Delegate.h"
#include "engine/sdk/ads/DirectAdTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdk {

// What every ad object reports: its revenue and its impressions. A destroyed ad reports nothing.
class DirectAd {
public:
    virtual ~DirectAd() = default;
    virtual const std::string& AdUnitId() const = 0;
    virtual void Destroy() = 0;

    Event<const AdValue&> OnPaid;
    Event<> OnImpression;
};

// An ad that takes the whole screen while it shows; it shows once.
class FullScreenAd : public DirectAd {
public:
    virtual bool CanShowAd() const = 0;

    Event<> OnOpened;
    Event<> OnClosed;
    Event<const AdError&> OnFailedToShow;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onEarned runs when the player has earned the reward, before or after the close.
    virtual void Show(std::function<void(const Reward&)> onEarned) = 0;
};

// A banner at the top or bottom edge. It stays visible unless hidden, and shows its ad once loaded.
class BannerView : public DirectAd {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // True when the loaded ad was requested as collapsible and came back so.
    virtual bool IsCollapsible() const = 0;
    virtual float GetHeightInPixels() const = 0;

    Event<> OnLoaded;
    Event<const AdError&> OnLoadFailed;
    // A collapsible banner's expanded content opened and, once the player collapsed it, closed.
    Event<> OnExpandedOpened;
    Event<> OnExpandedClosed;
};

template <typename Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class IDirectAdSdk {
public:
    virtual ~IDirectAdSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The network's main-thread executor: the action runs in the next frame's queue drain.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;

    // The callback gets the ad or, when there is none, the error.
    virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> callback) = 0;
    virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> callback) = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> callback) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;

    static IDirectAdSdk& Current();
};

} // namespace engine::sdk
