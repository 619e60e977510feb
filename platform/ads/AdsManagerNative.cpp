// The manager's native ad operations and the plug-in's medium rectangle.
#include "engine/core/Log.h"
#include "engine/sdk/ads/DirectAdTypes.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/plugin/ApplovinMaxUtils.h"

namespace platform {

using engine::Debug;

// Fills an existing pool and never creates one: without a pool the data is dropped after the error
// is logged.
void AdsManager::LoadNativeAdConfig(const std::string& data) {
    if (!nativeAdConfigPool) {
        Debug::LogError(
            "AdsManager has no native ad configuration pool: the native configuration is not loaded");
        return;
    }
    nativeAdConfigPool->LoadFrom(data);
}

std::shared_ptr<NativeAdsHandler> AdsManager::RequestNativeAd(const std::string& key,
                                                              const std::string& placement) {
    // A missing pool is logged and replaced by an empty one, so the lookup below has an object to
    // ask and later calls find a pool.
    if (!nativeAdConfigPool) {
        Debug::LogError("AdsManager has no native ad configuration pool");
        nativeAdConfigPool = std::make_shared<AdMobNativeAdConfigPool>();
    }
    const auto& config = nativeAdConfigPool->GetConfig(key);
    // The test flag swaps only the ids: the refresh interval still comes from the key's
    // configuration.
    AdmobIdChain chain = useAdmobTestId ? AdmobIdChain(std::string(engine::sdk::TestUnitIds::Native), 0.5f)
                                        : AdmobIdChain(config.ids, 0.5f);
    auto handler = std::make_shared<NativeAdsHandler>();
    // Placement and interval are set first, so the handler already carries them when Initiate
    // starts it.
    handler->placement = placement;
    handler->refreshInterval = config.refresh_interval;
    handler->Initiate(std::move(chain), this);
    return handler;
}

// Each call queues one more handler, so two calls for one key leave two waiting. A key the pool
// does not know, or a missing pool, is ignored without a log. The placement stays empty until
// RequestPreloadedNativeAd hands the handler out.
void AdsManager::PreLoadAdWithKey(const std::string& key) {
    if (!ContainNativeKey(key)) return;
    Debug::LogWarning("PreLoad native ad with key " + key);
    preloadedNativeAds[key].push_back(RequestNativeAd(key, ""));
}

// Hands out the oldest preloaded handler and removes it from the queue, so no two callers share
// one. It starts no request itself: after two preloads of a key, the third call returns null.
std::shared_ptr<NativeAdsHandler> AdsManager::RequestPreloadedNativeAd(const std::string& key,
                                                                       const std::string& position) {
    auto it = preloadedNativeAds.find(key);
    if (it == preloadedNativeAds.end() || it->second.empty()) return nullptr;
    Debug::LogWarning("request preloaded native ad with key " + key + ", position " + position);
    auto handler = it->second.front();
    it->second.pop_front();
    handler->placement = position;
    return handler;
}

bool AdsManager::ContainNativeKey(const std::string& key) {
    return nativeAdConfigPool && nativeAdConfigPool->ContainKey(key);
}

// The plug-in is initiated before the rectangle is created; the methods below only forward to it.
void AdsManager::UseApplovinMrec() {
    ApplovinMaxUtils::Initiate();
    ApplovinMaxUtils::CreateMrec(Ids().applovinMrec);
}

void AdsManager::ShowMrec() {
    ApplovinMaxUtils::ShowMrec();
}

void AdsManager::HideMrec() {
    ApplovinMaxUtils::HideMrec();
}

void AdsManager::UpdateMrecPositionAndSize(float width, float height, float left, float top) {
    ApplovinMaxUtils::UpdateMrec(width, height, left, top);
}

void AdsManager::UpdateMrecScale(float scale) {
    ApplovinMaxUtils::UpdateMrecScale(scale);
}

} // namespace platform
