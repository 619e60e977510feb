/*
 * Draws one cell of the reward calendar and pays it out. Init wires the buttons and draws; either
 * claim logs the gain and ends in Grant, which updates the shared progress, starts the coin flight
 * and raises UpdateReward, on which the calendar redraws its cells. The cell keeps no claim state
 * of its own: it compares its id with the saved progress.
 */
#include "game/controllers/ItemRewardBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "game/controllers/CoinController.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"

#include <string>

namespace {

using Click = engine::UiEvent<>::Callback;

constexpr float CountSeconds = 0.5f;

DailyRewardData& Progress() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().DailyRewardData();
}

void SetShown(const engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

} // namespace

void ItemRewardBase::Init(int32_t index) {
    id = index;
    if (coinText) coinText->SetText(std::to_string(coinVal));
    if (ClaimFreeBtn) {
        // Cleared first, so a repeated Init still leaves one listener and one tap pays once.
        ClaimFreeBtn->OnClick().RemoveAllListeners();
        ClaimFreeBtn->OnClick().AddListener(Click::Bind<&ItemRewardBase::ClaimFree>(this));
    }
    if (AdsBtn) {
        AdsBtn->OnClick().RemoveAllListeners();
        AdsBtn->OnClick().AddListener(Click::Bind<&ItemRewardBase::ClaimByAd>(this));
    }
    Draw();
}

void ItemRewardBase::Draw() {
    EventManager::TriggerEvent(GameEvents::OnMask);
    const DailyRewardData& progress = Progress();
    const int32_t next = progress.GetCurrentReward();
    const bool claimedToday = progress.CheckCurrentDay();
    // With next at 2 and today already claimed, cells 0 and 1 show the mark, cell 2 the ad button
    // and cell 3 nothing.
    SetShown(ClaimFreeBtn.get(), id == next && !claimedToday);
    SetShown(AdsBtn.get(), id == next && claimedToday);
    SetShown(DoneTrans.get(), id < next);
    EventManager::TriggerEvent(GameEvents::OffMask);
}

void ItemRewardBase::ClaimFree() {
    platform::AnalyticsManager::Instance()->LogEventCurrencyGain(coinVal, "coin", "free_daily_reward");
    Grant();
}

void ItemRewardBase::ClaimByAd() {
    platform::AdsController::Instance()->ShowRewardAds(
        "Daily_Reward", nullptr, platform::AdsController::Callback::Bound(this, [this] {
            platform::AnalyticsManager::Instance()->LogEventCurrencyGain(coinVal, "coin", "ad_daily_reward");
            Grant();
        }));
}

void ItemRewardBase::Grant() {
    DailyRewardData& progress = Progress();
    progress.UpdateCurrentReward();
    const int coins = coinVal;
    if (auto wallet = CoinController::Instance()) {
        // The callback carries the coin count and looks the wallet up again, so it does not need
        // this cell when the last coin lands.
        wallet->AnimCoin(coinImage ? coinImage->GetTransform() : GetTransform(), CoinController::Action([coins] {
                             if (auto w = CoinController::Instance()) w->SetCoin(coins, CountSeconds);
                         }),
                         true);
    }
    // Has to come before the event, because Draw reads the day to choose between the free and the
    // ad button.
    progress.UpdateCurrentDay();
    EventManager::TriggerEvent(GameEvents::UpdateReward);
}
