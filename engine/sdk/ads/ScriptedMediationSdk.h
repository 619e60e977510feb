#pragma once
// The mediation ad network of tests and the headless game. Per kind and unit id a test scripts
// whether loads fill and after how many frames, and whether a show fails; it then drives what a
// shown ad does (reward, click, close, revenue) and reads the record of calls. Units without a
// script never fill. Notifications come through the main-thread queue. While a full-screen ad
// shows, the app is paused.
#include "engine/sdk/ads/MediationSdk.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

struct MediationLoadScript {
    bool fill = true;
    // The ad information the notifications carry (its unit id is filled in).
    MediationAdInfo info{"", "Scripted network", 0.001};
    MediationErrorInfo error{204, "No fill"};
    // Frames until the answer; 0 answers in the next queue drain.
    int frames = 1;
};

struct MediationCall {
    // "InitializeSdk", "Load", "Show", "CreateBanner", "SetBannerExtraParameter", "ShowBanner",
    // "HideBanner", "SetBannerBackgroundColor".
    std::string method;
    std::string unitId;
    // The kind of a full-screen call; banner calls leave it Interstitial.
    MediationAdKind kind = MediationAdKind::Interstitial;
    // Banner position, "key=value" of an extra parameter, or "r,g,b,a" of a colour.
    std::string detail;
};

struct MediationBannerState {
    MediationBannerPosition position = MediationBannerPosition::BottomCenter;
    bool visible = false;
    Color backgroundColor = Color::clear();
    std::map<std::string, std::string> extraParameters;
};

class ScriptedMediationSdk final : public IMediationSdk {
public:
    static ScriptedMediationSdk& Instance();

    void InitializeSdk() override;
    bool IsInitialized() const override;
    void Load(MediationAdKind kind, const std::string& unitId) override;
    bool IsReady(MediationAdKind kind, const std::string& unitId) const override;
    void Show(MediationAdKind kind, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, MediationBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    // The stand-in's phone banner: 50, or 90 from a tablet's 728 on.
    float GetAdaptiveBannerHeight(float width) const override;
    // From the screen's dots per inch.
    float GetScreenDensity() const override;

    // Whether, and how many frames after the call, InitializeSdk reports success.
    void ScriptInitialization(bool completes, int frames = 1);
    void ScriptLoad(MediationAdKind kind, const std::string& unitId, MediationLoadScript script);
    // Every later show of that unit fails to display with the error.
    void ScriptDisplayFailure(MediationAdKind kind, const std::string& unitId, MediationErrorInfo error);
    // How loads of units without a script of their own end (none: they never fill), and whether
    // shows of such units fail to display (none: they show).
    void ScriptDefaultLoad(std::optional<MediationLoadScript> script);
    void ScriptDefaultDisplayFailure(std::optional<MediationErrorInfo> error);
    // What every full-screen ad pays for its impression, reported right after its display report
    // and before the app pauses behind it, as the unit of the shown ad (none: only PayRevenue pays).
    void ScriptRevenueOnDisplay(std::optional<MediationAdInfo> paid);

    bool IsShowingAd() const;
    // The kind of the ad on screen, and the real time since it came up; none when no ad shows.
    std::optional<MediationAdKind> ShownAdKind() const;
    std::optional<double> ShownForSeconds() const;
    // What the player does with the ad on screen; false when there is none (or no rewarded one).
    bool GrantReward(MediationReward reward = {"reward", 1});
    bool ClickShownAd();
    bool CloseShownAd();
    // A revenue report for the unit, with the given information or none.
    void PayRevenue(MediationAdKind kind, const std::string& unitId, std::optional<MediationAdInfo> info);
    void PayBannerRevenue(const std::string& unitId, std::optional<MediationAdInfo> info);

    std::optional<MediationBannerState> Banner(const std::string& unitId) const;
    // Every banner made, by unit.
    const std::map<std::string, MediationBannerState>& Banners() const;

    const std::vector<MediationCall>& Calls() const;
    std::vector<MediationCall> CallsOf(const std::string& method) const;

    // The stand-in's state and every listener.
    void Clear();
};

} // namespace engine::sdk
