/*
 * Answers ad requests from values a test has set beforehand, and appends requests to public lists
 * the test can read. Answers come either inside the call or from a small coroutine that waits
 * first. Interstitial latency counts frames, reward availability follows game time and reward
 * delivery follows real time.
 */
#include "platform/ads/FakeAdService.h"

#include "engine/async/Task.h"
#include "engine/core/Time.h"

namespace platform {

namespace {

engine::Task<> AfterFrames(int frames, std::function<void()> call) {
    for (int i = 0; i < frames; ++i)
        co_await engine::WaitForNextFrame{};
    call();
}

engine::Task<> AfterRealSeconds(float seconds, std::function<void()> call) {
    co_await engine::WaitForSecondsRealtime{seconds};
    call();
}

} // namespace

void FakeAdService::ShowInterAds(const std::string& placement, ClosedEvent closedEvent) {
    interRequests.push_back(placement);
    // The reason is copied at the request, so a new script set during the wait affects only later
    // requests.
    auto close = [closedEvent, reason = interReason] {
        if (closedEvent) closedEvent(reason);
    };
    if (interLatencyFrames <= 0)
        close();
    else
        AfterFrames(interLatencyFrames, close).Forget();
}

bool FakeAdService::IsRewardAdsAvailable() {
    return engine::Time::GameSeconds() >= rewardAvailableAt;
}

void FakeAdService::ShowRewardAds(const std::string& placement, SucceededEvent succeededEvent) {
    // A show while nothing is available leaves no record and gives no callback.
    if (!IsRewardAdsAvailable()) return;
    rewardShows.push_back(placement);
    // An unearned show is recorded, but its callback is never called.
    if (!rewardEarned) return;
    auto grant = [succeededEvent] {
        if (succeededEvent) succeededEvent();
    };
    if (rewardDeliverySeconds <= 0)
        grant();
    else
        AfterRealSeconds(rewardDeliverySeconds, grant).Forget();
}

bool FakeAdService::ShowCollapsibleBanner(const std::string& placement, float delayTime) {
    collapsibleRequests.push_back(placement);
    collapsibleDelays.push_back(delayTime);
    return true;
}

void FakeAdService::ScriptInterstitial(InterAdCloseReason reason, int latencyFrames) {
    interReason = reason;
    interLatencyFrames = latencyFrames;
}

void FakeAdService::SetRewardAvailableIn(float seconds) {
    // Stored as a point on the game clock: 5 seconds set at time 10 makes the ad available from 15
    // on.
    rewardAvailableAt = engine::Time::GameSeconds() + seconds;
}

void FakeAdService::SetRewardNeverAvailable() {
    // No finite game time reaches infinity, so the availability check stays false.
    rewardAvailableAt = std::numeric_limits<double>::infinity();
}

void FakeAdService::SetRewardEarned(bool earned, float deliverySeconds) {
    rewardEarned = earned;
    rewardDeliverySeconds = deliverySeconds;
}

} // namespace platform
