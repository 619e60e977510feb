#pragma once
// One native ad request. Its load step asks no network here, so a handler never becomes loaded and
// the views show their house ad.
#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "platform/ads/AdmobIdChain.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AdsManager;

class NativeAdsHandler : public std::enable_shared_from_this<NativeAdsHandler> {
public:
    // Keeps both and schedules the load on the main thread.
    void Initiate(AdmobIdChain chain, AdsManager* routineHandler_);
    void Load() {}
    void LoadDelayed(float delayed);
    void Dispose();
    bool IsLoaded() const { return loaded; }
    bool ImpressionRecorded() const { return impressionRecorded; }

    void OnNativeAdImpression();
    void OnNativeAdClicked();
    void OnNativeAdClose();
    void OnNativeAdOpen();

    std::string placement;
    float refreshInterval = 0;
    engine::Ref<AdsManager> routineHandler;
    std::function<void()> OnLoadSucceeded;
    std::function<void()> OnImpression;
    std::optional<AdmobIdChain> idChain;
    int retryAttemp = 0;
    bool loaded = false;
    bool impressionRecorded = false;

private:
    engine::Routine WaitDelayed(float delayed);
};

} // namespace platform
