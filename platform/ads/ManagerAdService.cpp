/*
 * Forwards ad requests to the manager while it lives and gives a fixed answer once it is gone.
 * Each request fetches the manager anew through Manager(), so its loss is noticed at the next
 * call.
 */
#include "platform/ads/ManagerAdService.h"

#include "engine/core/Log.h"
#include "platform/ads/AdsManager.h"

namespace platform {

ManagerAdService::ManagerAdService(AdsManager* manager_) : manager(manager_) {}

AdsManager* ManagerAdService::Manager() {
    AdsManager* live = manager.get();
    // The flag keeps the error to one log entry, however many requests follow.
    if (!live && !goneReported) {
        goneReported = true;
        engine::Debug::LogError("The ads manager is gone: ad requests are answered as not loaded");
    }
    return live;
}

void ManagerAdService::ShowInterAds(const std::string& placement, ClosedEvent closedEvent) {
    // The wrapper lets callers pass an empty callback, whichever branch below answers.
    auto answer = [closedEvent](InterAdCloseReason reason) {
        if (closedEvent) closedEvent(reason);
    };
    if (AdsManager* live = Manager())
        live->ShowInterAds(placement, answer);
    else
        answer(InterAdCloseReason::Unloaded);
}

bool ManagerAdService::IsRewardAdsAvailable() {
    AdsManager* live = Manager();
    return live && live->IsRewardAdsAvailable();
}

// With the manager gone the callback is not called, since no reward was earned.
void ManagerAdService::ShowRewardAds(const std::string& placement, SucceededEvent succeededEvent) {
    if (AdsManager* live = Manager())
        live->ShowRewardAds(placement, [succeededEvent] {
            if (succeededEvent) succeededEvent();
        });
}

void ManagerAdService::ShowBanner() {
    if (AdsManager* live = Manager()) live->ShowBanner();
}

bool ManagerAdService::ShowCollapsibleBanner(const std::string& placement, float delayTime) {
    AdsManager* live = Manager();
    return live && live->ShowCollapsibleBanner(placement, delayTime);
}

} // namespace platform
