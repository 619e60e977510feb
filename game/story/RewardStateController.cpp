/*
 * Runs a bar whose arrow sweeps over slots, each with a multiplier. The RewardFinishChapter event
 * resets the bar after a short delay and starts the sweep. Stop freezes the arrow and pays its
 * slot's multiplier through a rewarded ad, while x1 pays a single CoinsPerMultiplier after another
 * ad. Both end in ClaimCoinHandler, which pays and then raises the events that leave the page.
 * claimStarted limits each restart to one claim, and rewardPending holds x1 back while an ad's
 * reward may still arrive.
 */
#include "game/story/RewardStateController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/controllers/CoinController.h"
#include "game/core/events/EventManager.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"

#include <cmath>

namespace {

using Self = RewardStateController;

constexpr float StartDelay = 0.6f;
constexpr float ArrowY = -50;
constexpr float ClaimSeconds = 1.5f;
constexpr float CountSeconds = 0.5f;
// How long after a rewarded ad (or after the app comes back from it) its reward may still arrive;
// x1 waits for it rather than pay a second claim.
constexpr double RewardArrivalSeconds = 1.0;

// Returns the target itself once it is within reach, so the arrow lands exactly on a slot. From
// (0, 0) to (30, 40) the distance is 50, and a step of 10 gives (6, 8). A zero distance returns
// before the division.
engine::Vector2 MoveTowards(engine::Vector2 from, engine::Vector2 to, float maxDelta) {
    const engine::Vector2 delta = to - from;
    const float distance = delta.magnitude();
    if (distance <= maxDelta || distance == 0) return to;
    return from + delta / distance * maxDelta;
}

} // namespace

void RewardStateController::Awake() {
    EventManager::RegisterEvent<bool>(GameEvents::RewardFinishChapter,
                                      EventManager::Callback<bool>::Bind<&Self::SetIsFinishChapter>(this));
    if (stopButton) stopButton->OnClick().AddListener(engine::UiEvent<>::Callback::Bind<&Self::OnStopPressed>(this));
    if (x1Coin) x1Coin->OnClick().AddListener(engine::UiEvent<>::Callback::Bind<&Self::ClaimX1Coin>(this));
}

void RewardStateController::SetIsFinishChapter(const bool& isFinish) {
    isFinishChapter = isFinish;
    // The delayed call goes through a Ref instead of using this directly, so it can tell when the
    // bar has gone in the meantime.
    engine::Ref<Self> self(this);
    engine::Tweens::DelayedCall(StartDelay, [self] {
        Self* bar = self.get();
        if (!bar) return;
        bar->Restart();
        bar->StopRoutine(bar->moveRoutine);
        bar->moveRoutine = {};
        if (bar->HasUsableSlots()) bar->moveRoutine = bar->StartRoutine(bar->MoveArrow());
    }).SetLink(this);
}

// Two slots are the least MoveArrow can turn round on: at the far end it steps back to count - 2,
// which would be -1 with a single slot. The error is logged once per bar, however often it
// restarts.
bool RewardStateController::HasUsableSlots() {
    if (slots.size() >= 2 && multipliers.size() >= slots.size()) return true;
    if (!contentErrorLogged) {
        contentErrorLogged = true;
        engine::Debug::LogError(engine::Debug::Format(
            "[RewardStateController] The bar needs two slots or more and a multiplier for each; it has {0} "
            "slots and {1} multipliers.",
            static_cast<int>(slots.size()), static_cast<int>(multipliers.size())));
    }
    return false;
}

// Clears both claim flags, which opens the bar for a new claim. The arrow itself is not moved
// back, so the next sweep starts from where it stands and heads for slot 0.
void RewardStateController::Restart() {
    StopRoutine(moveRoutine);
    moveRoutine = {};
    coinVal = 0;
    direction = 1;
    currentIndex = 0;
    isMoving = true;
    moveSpeed = 800;
    claimStarted = false;
    rewardPending = false;
    SetButtonsInteractable(true);
    currentScore = multipliers.empty() ? 0 : multipliers[0];
    ShowCaption(currentScore * CoinsPerMultiplier);
}

void RewardStateController::ShowCaption(int coins) {
    if (scoreText) scoreText->SetText(engine::Debug::Format(CaptionFormat, coins));
}

void RewardStateController::SetButtonsInteractable(bool interactable) {
    if (stopButton) stopButton->SetInteractable(interactable);
    if (x1Coin) x1Coin->SetInteractable(interactable);
}

// Moves the arrow a little each frame and turns it round at the ends. With four slots the targets
// run 0, 1, 2, 3, 2, 1, 0, 1: after slot 3 the index becomes 4, so the direction flips and the
// index is set to 2. The routine ends when isMoving is cleared or when the arrow or the target
// slot is missing.
engine::Routine RewardStateController::MoveArrow() {
    while (isMoving) {
        if (!arrow || currentIndex < 0 || currentIndex >= static_cast<int>(slots.size()) || !slots[currentIndex])
            co_return;
        const engine::Vector2 target{slots[currentIndex]->AnchoredPosition().x, ArrowY};
        arrow->SetAnchoredPosition(
            MoveTowards(arrow->AnchoredPosition(), target, moveSpeed * engine::Time::DeltaTime()));
        if (std::fabs(arrow->AnchoredPosition().x - target.x) < 0.01f) {
            currentScore = multipliers[currentIndex];
            ShowCaption(currentScore * CoinsPerMultiplier);
            // From here on currentIndex names the slot the arrow is heading for, while the caption
            // keeps the value of the slot just reached.
            currentIndex += direction;
            const int count = static_cast<int>(slots.size());
            if (currentIndex >= count) {
                direction = -1;
                currentIndex = count - 2;
            } else if (currentIndex < 0) {
                direction = 1;
                currentIndex = 1;
            }
        }
        co_await engine::WaitForNextFrame{};
    }
}

void RewardStateController::OnStopPressed() {
    if (!isMoving || claimStarted) return;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(slots.size()) ||
        currentIndex >= static_cast<int>(multipliers.size()))
        return;
    if (stopButton) stopButton->SetInteractable(false);
    StopRoutine(moveRoutine);
    moveRoutine = {};
    if (arrow && slots[currentIndex]) {
        engine::Vector3 at = arrow->Position();
        // Pulls the arrow sideways onto the slot it was heading for, so it rests on the one that
        // pays. Stopped between slots 0 and 1 on the way up, it jumps to 1 and pays
        // multipliers[1].
        at.x = slots[currentIndex]->Position().x;
        arrow->SetPosition(at);
    }
    isMoving = false;
    currentScore = multipliers[currentIndex];
    coinVal = currentScore * CoinsPerMultiplier;
    ShowCaption(coinVal);

    // What Stop froze is what the reward pays, whatever happens to the bar meanwhile.
    const int coins = coinVal;
    const bool afterStory = isFinishChapter;
    using Callback = platform::AdsController::Callback;
    // The first callback pays nothing; it only opens the short wait during which x1 is held back.
    // The second one pays.
    platform::AdsController::Instance()->ShowRewardAds(
        "Claim_coin", Callback::Bound(this, [this] {
            rewardPending = true;
            rewardWaitEnd = engine::Time::RealSeconds() + RewardArrivalSeconds;
        }),
        Callback::Bound(this, [this, coins, afterStory] {
            rewardPending = false;
            // Once the wait is over x1 may already have claimed, and a reward that comes later
            // than that pays nothing more.
            if (claimStarted) return;
            StartClaim(coins);
            platform::AnalyticsManager::Instance()->LogEventCurrencyGain(
                coins, afterStory ? "ad_end_story" : "ad_end_work", "ad_watch");
        }));
}

void RewardStateController::OnApplicationPause(bool paused) {
    // A full-screen ad pauses the app; its reward may come just after the app is back.
    if (!paused && rewardPending) rewardWaitEnd = engine::Time::RealSeconds() + RewardArrivalSeconds;
}

bool RewardStateController::RewardOnItsWay() const {
    // A wait opened at second 20 blocks x1 until second 21; coming back from a pause at second 25
    // while the reward is still pending blocks it until 26. After that x1 works even though the
    // reward never came.
    return rewardPending && engine::Time::RealSeconds() < rewardWaitEnd;
}

void RewardStateController::ClaimX1Coin() {
    if (claimStarted || RewardOnItsWay()) return;
    // Set before the ad is shown, so neither another tap nor a late reward can start a second
    // claim while it runs.
    claimStarted = true;
    rewardPending = false;
    SetButtonsInteractable(false);
    const std::string placement = isFinishChapter ? "free_end_story" : " free_end_work";
    platform::AnalyticsManager::Instance()->LogEventCurrencyGain(CoinsPerMultiplier, placement, "ad_watch");
    platform::AdsController::Instance()->ShowInterAds(
        placement, platform::AdsController::Callback::Bound(this, [this] {
            StartRoutine(ClaimCoinHandler(CoinsPerMultiplier));
        }));
}

void RewardStateController::StartClaim(int coins) {
    claimStarted = true;
    StartRoutine(ClaimCoinHandler(coins));
}

// Shared end of both claims. The coins are added in the coin animation's callback, not here, and
// the page closes after a fixed wait that does not depend on that callback.
engine::Routine RewardStateController::ClaimCoinHandler(int coins) {
    SetButtonsInteractable(false);
    if (auto wallet = CoinController::Instance()) {
        wallet->AnimCoin(stopButton ? stopButton->GetTransform() : GetTransform(),
                         CoinController::Action([coins] {
                             // The wallet is looked up again because this runs later, when the one
                             // found above may be gone. Only the amount is captured, so the
                             // payment does not need the bar to exist.
                             if (auto w = CoinController::Instance()) w->SetCoin(coins, CountSeconds);
                         }),
                         true);
    }
    co_await engine::WaitForSeconds{ClaimSeconds};
    EventManager::TriggerEvent(GameEvents::OffReward);
    // After a story this leads to ChapterBase's finish page; after work it resets the battle
    // instead.
    EventManager::TriggerEvent(isFinishChapter ? GameEvents::FinishChapter : GameEvents::ResetBattle);
}
