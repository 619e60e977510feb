/*
 * Keeps the state of one native ad request: whether it is loaded and whether its impression was
 * recorded. Initiate stores the id chain and queues the load step; of the ad event methods, only
 * the impression changes state, the others just log.
 */
#include "platform/ads/native/NativeAdsHandler.h"

#include "engine/core/Log.h"
#include "engine/sdk/ads/DirectAdSdk.h"
#include "platform/ads/AdsManager.h"

namespace platform {

void NativeAdsHandler::Initiate(AdmobIdChain chain, AdsManager* routineHandler_) {
    idChain = std::move(chain);
    routineHandler = routineHandler_;
    // A weak pointer lets a handler dropped before the queued call runs go away. The handler must
    // already be owned by a shared_ptr, or the lock fails and Load is skipped.
    engine::sdk::IDirectAdSdk::Current().ExecuteInUpdate([weak = weak_from_this()] {
        if (auto handler = weak.lock()) handler->Load();
    });
}

void NativeAdsHandler::LoadDelayed(float delayed) {
    loaded = false;
    impressionRecorded = false;
    if (AdsManager* host = routineHandler.get()) host->StartRoutine(WaitDelayed(delayed));
}

engine::Routine NativeAdsHandler::WaitDelayed(float delayed) {
    co_await engine::WaitForSeconds{delayed};
}

void NativeAdsHandler::Dispose() {
    loaded = false;
    impressionRecorded = false;
}

void NativeAdsHandler::OnNativeAdImpression() {
    engine::Debug::LogWarning("native impression");
    impressionRecorded = true;
    if (OnImpression) OnImpression();
}

void NativeAdsHandler::OnNativeAdClicked() {
    engine::Debug::LogWarning("native clicked");
}

void NativeAdsHandler::OnNativeAdClose() {
    engine::Debug::LogWarning("native closed");
}

void NativeAdsHandler::OnNativeAdOpen() {
    engine::Debug::LogWarning("native open");
}

} // namespace platform
