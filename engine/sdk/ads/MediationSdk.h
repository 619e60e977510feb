#pragma once
// The mediation ad network as the game sees it: initialisation with its notification; loading,
// readiness and showing per ad kind and unit id; the notifications of each kind; the banner; the
// screen density. Every notification arrives on the main thread. A real binding would implement
// IMediationSdk; here ScriptedMediationSdk does.
#include "engine/core/Delegate.h"
#include "engine/math/Color.h"

#include <array>
#include <string>

namespace engine::sdk {

enum class MediationAdKind { Interstitial, Rewarded, AppOpen };
enum class MediationBannerPosition { TopCenter, BottomCenter };

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0;
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// The notifications of one ad kind: the unit id first, then what the network reports. The ad
// information may be null.
struct MediationAdEvents {
    Event<const std::string&, const MediationAdInfo*> OnLoaded;
    Event<const std::string&, const MediationErrorInfo&> OnLoadFailed;
    Event<const std::string&, const MediationAdInfo*> OnDisplayed;
    Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo*> OnDisplayFailed;
    Event<const std::string&, const MediationAdInfo*> OnHidden;
    Event<const std::string&, const MediationAdInfo*> OnClicked;
    Event<const std::string&, const MediationAdInfo*> OnRevenuePaid;
    // Rewarded ads only.
    Event<const std::string&, const MediationReward&, const MediationAdInfo*> OnReceivedReward;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    Event<> OnSdkInitialized;

    virtual void Load(MediationAdKind kind, const std::string& unitId) = 0;
    virtual bool IsReady(MediationAdKind kind, const std::string& unitId) const = 0;
    virtual void Show(MediationAdKind kind, const std::string& unitId) = 0;
    MediationAdEvents& Events(MediationAdKind kind) { return events[static_cast<size_t>(kind)]; }

    virtual void CreateBanner(const std::string& unitId, MediationBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    Event<const std::string&, const MediationAdInfo*> OnBannerRevenuePaid;

    // Density-independent pixels for a banner of that width; -1 is the whole screen width.
    virtual float GetAdaptiveBannerHeight(float width) const = 0;
    // Pixels per density-independent pixel.
    virtual float GetScreenDensity() const = 0;

    static IMediationSdk& Current();

protected:
    // For a stand-in's reset: its listeners go with its state.
    void ClearEvents() {
        OnSdkInitialized.Clear();
        OnBannerRevenuePaid.Clear();
        events = {};
    }

private:
    std::array<MediationAdEvents, 3> events;
};

} // namespace engine::sdk
