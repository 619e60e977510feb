#pragma once
// The bridge to the app's native plug-in that draws medium rectangles and mediation native ads above
// the engine's view. Calls go out through the Java interop; the plug-in answers with engine messages
// to the kept scene object "ApplovinMaxUtils", which turns them into the events below.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/sdk/interop/EngineMessages.h"
#include "engine/sdk/interop/JavaInterop.h"

#include <map>
#include <string>

namespace platform {

class ApplovinMaxUtils : public engine::Behaviour, public engine::sdk::MessageReceiver {
public:
    static constexpr const char* ObjectName = "ApplovinMaxUtils";
    static constexpr const char* PluginClassName = "org.dressup.ads.MaxNativeBridge";

    static inline engine::Event<> OnMrecLoaded;
    static inline engine::Event<> OnMrecLoadFailed;
    static inline engine::Event<double, const std::string&, const std::string&> OnMrecPaid;
    static inline engine::Event<double, const std::string&, const std::string&> OnNativePaid;
    static inline engine::Event<const std::string&, const std::string&> OnNativeLoaded;
    static inline engine::Event<const std::string&> OnNativeLoadFailed;
    static inline bool mrecLoaded = false;

    static ApplovinMaxUtils* Initiate();
    static void CreateMrec(const std::string& adUnitId);
    static void CreateMrec(const std::string& adUnitId, float scaleFactor);
    static void ShowMrec();
    static void HideMrec();
    static void UpdateMrec(float width, float height, float left, float top);
    static void UpdateMrecScale(float scale);
    static void CreateNative(const std::string& adUnitId);
    static void CreateNativeDelayed(const std::string& adUnitId, float delayed);
    static void UpdateNative(const std::string& adUnitId, float x, float y, float w, float h);
    static void SetNativeVisible(const std::string& adUnitId, bool visible);

    void OnNativeAdLoadFailed(const std::string& adUnitId);
    bool ReceiveMessage(const std::string& method, const std::string& payload) override;

    // Failed native loads per ad unit id, since its last successful load.
    std::map<std::string, int> retryAttemps;

private:
    void NotifyMrecLoaded(const std::string& payload);
    void NotifyMrecLoadFailed(const std::string& payload);
    void NotifyMrecPaid(const std::string& payload);
    void NotifyNativeLoaded(const std::string& payload);
    void NotifyNativeLoadFailed(const std::string& payload);
    void NotifyNativePaid(const std::string& payload);
    void Log(const std::string& payload);
    void LogWarning(const std::string& payload);
    void LogError(const std::string& payload);

    static engine::sdk::JavaObject CurrentActivity();
    template <typename... A> static void Call(const std::string& method, const A&... args);

    static inline engine::Ref<ApplovinMaxUtils> instance;
};

} // namespace platform
