#pragma once
// The direct ad network of tests and the headless game. Per unit id a test scripts whether loads
// fill, after how many frames, and whether a banner comes back collapsible; it then drives what a
// shown ad does (reward, close, impression, revenue) and reads the record of calls. Units without
// a script never fill, except the test units. While a full-screen ad shows, the app is paused.
#include "engine/sdk/ads/DirectAdSdk.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

struct DirectLoadScript {
    bool fill = true;
    AdError error{3, "No fill."};
    // Banners requested as collapsible come back collapsible.
    bool collapsible = false;
    // Frames until the answer; 0 answers in the next queue drain.
    int frames = 1;
};

struct DirectAdCall {
    // "Initialize", "LoadInterstitialAd", "LoadRewardedAd", "LoadAppOpenAd", "Show", "Destroy",
    // "CreateBannerView", "BannerView.LoadAd", "BannerView.Show", "BannerView.Hide", "BannerView.Destroy".
    std::string method;
    std::string unitId;
    // A banner load's request extras.
    std::map<std::string, std::string> extras;
};

struct DirectBannerState {
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool visible = false;
    bool collapsible = false;
    bool expanded = false;
    std::string unitId;
    float heightInPixels = 0;
};

class ScriptedDirectAdSdk final : public IDirectAdSdk {
public:
    static ScriptedDirectAdSdk& Instance();

    void Initialize(std::function<void()> onComplete) override;
    void ExecuteInUpdate(std::function<void()> action) override;
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> callback) override;
    void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> callback) override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> callback) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;

    // Whether, and how many frames after the call, Initialize reports completion.
    void ScriptInitialization(bool completes, int frames = 1);
    void ScriptLoad(const std::string& unitId, DirectLoadScript script);
    // Every later show of that unit fails to display with the error.
    void ScriptShowFailure(const std::string& unitId, AdError error);
    // How loads of units without a script of their own end (none: they never fill), and whether
    // shows of such units fail to display (none: they show).
    void ScriptDefaultLoad(std::optional<DirectLoadScript> script);
    void ScriptDefaultShowFailure(std::optional<AdError> error);
    // What every full-screen ad pays: its impression and then this value are reported right after it
    // opens and before the app pauses behind it (none: only EmitImpression and EmitPaid report).
    void ScriptPaidOnDisplay(std::optional<AdValue> value);

    bool IsShowingAd() const;
    // Empty when no ad shows.
    std::string ShownAdUnitId() const;
    // "interstitial", "rewarded" or "app-open"; empty when no ad shows.
    std::string ShownAdKind() const;
    // Real time since the shown ad came up; none when no ad shows.
    std::optional<double> ShownForSeconds() const;
    // What the player does with the ad on screen; false when there is none (or, for the reward, when
    // it is no rewarded ad or has already paid out).
    bool EarnReward(Reward reward = {"reward", 1});
    bool CloseShownAd();
    // Reports of the newest live ad or banner of the unit; false when there is none.
    bool EmitImpression(const std::string& unitId);
    bool EmitPaid(const std::string& unitId, AdValue value);
    // The player collapses the unit's expanded banner; false when none is expanded.
    bool CollapseBanner(const std::string& unitId);

    // The newest live banner of the unit.
    std::optional<DirectBannerState> Banner(const std::string& unitId) const;
    // Every live banner, oldest first.
    std::vector<DirectBannerState> Banners() const;

    // How many ads and banners the network keeps an entry for: the live ones, and at most those
    // dropped without a destroy since the last ad was made or destroyed.
    size_t TrackedAdCount() const;

    const std::vector<DirectAdCall>& Calls() const;
    std::vector<DirectAdCall> CallsOf(const std::string& method) const;

    void Clear();
};

} // namespace engine::sdk
