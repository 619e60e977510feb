/*
 * Stands between the game and the installed ad service; in test mode no ad is requested and a
 * given completion callback runs at once. An interstitial passes every close reason on as
 * completion. A rewarded ad goes through a coroutine that shows it, waits briefly behind a note or
 * reports a lost connection, with isCheckingAds keeping to one request at a time.
 */
#include "platform/ads/AdsController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/const/SceneConst.h"
#include "game/core/wrappers/SceneProvider.h"
#include "platform/ads/AdService.h"

namespace platform {

using Kelu::Common::SceneManagement::SceneProvider;

namespace {

constexpr float NoInternetSeconds = 1.0f;
constexpr float RewardWaitLimit = 2.0f;

void Run(const AdsController::Callback& callback) {
    if (callback) callback();
}

bool Offline() {
    return engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
}

// The popups come and go in the background; nothing waits for their scenes.
void Open(const char* scene) {
    SceneProvider::Add(scene).Forget();
}
void Close(const char* scene) {
    SceneProvider::Close(scene).Forget();
}

} // namespace

void AdsController::ShowBanner() {
    if (isTest) return;
    AdService::Current().ShowBanner();
}

void AdsController::ShowCollabsible(const std::string& placement) {
    if (isTest) return;
    AdService::Current().ShowCollapsibleBanner("collapsible_banner_" + placement, 0);
}

void AdsController::ShowInterAds(const std::string& placement, Callback onComplete) {
    if (isTest) {
        Run(onComplete);
        return;
    }
    AdService::Current().ShowInterAds(
        placement,
        AdService::ClosedEvent::Bound(this, [this, placement, onComplete](InterAdCloseReason reason) {
            Run(onComplete);
            if (reason == InterAdCloseReason::Interval) StartRoutine(CollapsibleNextFrame(placement));
        }));
}

// The placement is taken by value because the caller's string may be gone when the routine
// resumes.
engine::Routine AdsController::CollapsibleNextFrame(std::string placement) {
    co_await engine::WaitForNextFrame{};
    ShowCollabsible(placement);
}

void AdsController::ShowRewardAds(const std::string& placement, Callback onShow, Callback onComplete) {
    if (isTest) {
        Run(onComplete);
        return;
    }
    // A request made during a check is dropped, and neither of its callbacks runs.
    if (isCheckingAds) return;
    StartRoutine(CheckRewardAds(placement, std::move(onShow), std::move(onComplete)));
}

engine::Routine AdsController::CheckRewardAds(std::string placement, Callback onShow, Callback onComplete) {
    // Every way out must clear this flag, or later requests would be ignored; the offline paths
    // leave that to ShowNoInternet.
    isCheckingAds = true;
    if (Offline()) {
        engine::Routine message = ShowNoInternet(false);
        co_await std::move(message);
        co_return;
    }
    if (AdService::Current().IsRewardAdsAvailable()) {
        ShowReward(placement, onShow, onComplete, false);
        isCheckingAds = false;
        co_return;
    }

    Open(SceneConst::AdsNotReadyScene);
    float waitingTime = 0;
    while (true) {
        if (AdService::Current().IsRewardAdsAvailable()) {
            ShowReward(placement, onShow, onComplete, true);
            Close(SceneConst::AdsNotReadyScene);
            isCheckingAds = false;
            co_return;
        }
        if (Offline()) {
            Close(SceneConst::AdsNotReadyScene);
            engine::Routine message = ShowNoInternet(true);
            co_await std::move(message);
            co_return;
        }
        // Frames of 0.5 seconds reach the limit after four passes. The request then ends without
        // running either callback.
        waitingTime += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame{};
        if (waitingTime >= RewardWaitLimit) {
            Close(SceneConst::AdsNotReadyScene);
            isCheckingAds = false;
            co_return;
        }
    }
}

engine::Routine AdsController::ShowNoInternet(bool closeNotReady) {
    Open(SceneConst::CheckInternet);
    co_await engine::WaitForSeconds{NoInternetSeconds};
    Close(SceneConst::CheckInternet);
    if (closeNotReady) Close(SceneConst::AdsNotReadyScene);
    isCheckingAds = false;
}

void AdsController::ShowReward(const std::string& placement, const Callback& onShow,
                               const Callback& onComplete, bool closeNotReadyOnReward) {
    // onShow runs before the service is asked, onComplete only once the reward is earned. The
    // lambda copies onComplete, since the reference may not last until then.
    Run(onShow);
    AdService::Current().ShowRewardAds(
        placement, AdService::SucceededEvent::Bound(this, [onComplete, closeNotReadyOnReward] {
            if (closeNotReadyOnReward) Close(SceneConst::AdsNotReadyScene);
            engine::Debug::LogWarning("reward_closed_succeeded");
            Run(onComplete);
        }));
}

} // namespace platform
