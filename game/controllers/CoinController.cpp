/*
 * Keeps the coin counter in step with the wallet and plays the effects around it. SetCoin changes
 * the balance first and then runs the number to it; BuyItemByCoin either pays through SetCoin or
 * refuses with a red, shaking counter and the buy-more event. AnimCoin plays a reward's effects
 * but leaves the crediting to its callback.
 */
#include "game/controllers/CoinController.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichTextLabel.h"
#include "game/audio/AudioSoManager.h"
#include "game/controllers/VibrationController.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "platform/analytics/AnalyticsManager.h"
#include "studio/magnetcoin/MagnetCoinControl.h"

#include <string>

namespace {

constexpr int CoinSoundId = 4;
constexpr const char* CoinSoundList = "Others";
constexpr float CountOnSpendSeconds = 0.5f;
constexpr float ShakeSeconds = 0.5f;
constexpr float RewardShakeDelay = 0.6f;
constexpr engine::Color RefusedColor{1, 0, 0, 1};

CurrencyData& Currency() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().CurrencyData();
}

engine::Tween Shake(engine::Transform* counter, float strength) {
    return engine::tween::ShakePosition(counter, ShakeSeconds, strength, 10, 5, false, true,
                                        engine::ShakeMode::Full);
}

} // namespace

void CoinController::Start() {
    InitCoin();
}

void CoinController::InitCoin() {
    ShowCoin(Balance());
    // AnimFail puts the text back to this colour after turning it red.
    if (coinText) coinColor = coinText->Color();
}

int CoinController::Balance() {
    return Currency().GetCurrentCoin();
}

void CoinController::ShowCoin(int value) {
    if (coinText) coinText->SetText(std::to_string(value));
}

// The text's parent is what shakes; null without a text, so callers check it.
engine::Transform* CoinController::Counter() const {
    return coinText ? coinText->GetTransform()->Parent() : nullptr;
}

// The value is a signed change, not the new balance: with 100 coins, -30 runs the counter from 100
// to 70.
void CoinController::SetCoin(int value, float time) {
    // Finishing the earlier run first keeps two tweens from writing to the text at once.
    if (tweener.IsActive()) tweener.Complete();
    const int from = Balance();
    // The counter runs to the balance the wallet holds, which stops at its ends rather than overflow.
    Currency().SetCoin(value);
    tweener = engine::Tweens::Virtual<int>(from, Balance(), time, [this](int shown) { ShowCoin(shown); });
    tweener.SetLink(this);
}

// A price equal to the balance is accepted: 50 coins buy an item of 50 and leave 0. onDone runs
// without waiting for the counter, and is not called on a refusal.
void CoinController::BuyItemByCoin(int price, Action onDone) {
    if (Balance() < price) {
        AnimFail();
        OnAddCoinPanel();
        return;
    }
    platform::AnalyticsManager::Instance()->LogEventCurrencyLose(price, "coin", "buy_item");
    SetCoin(-price, CountOnSpendSeconds);
    if (onDone) onDone();
}

void CoinController::OnAddCoinPanel() {
    EventManager::TriggerEvent(GameEvents::OnBuyMoreCoin);
    platform::AnalyticsManager::Instance()->LogEventPopUpShow("buy_more_coin", "auto_show");
}

// AnimCoin hands onDone to the fly only when this holds and otherwise calls it directly, so a
// reward does not wait for coins that cannot fly.
bool CoinController::CanFly() const {
    const MagnetCoinControl* fly = magnetCoinControl.get();
    return fly && fly->totalEmission > 0 && fly->unitTemplate && fly->GetGameObject()->ActiveInHierarchy();
}

void CoinController::AnimFail() {
    if (coinText) coinText->SetColor(RefusedColor);
    if (engine::Transform* counter = Counter()) {
        // The shake is not linked to this controller, so its callback tests a Ref before touching
        // the text.
        engine::Ref<CoinController> self(this);
        Shake(counter, 10).OnComplete([self] {
            if (self && self->coinText) self->coinText->SetColor(self->coinColor);
        });
    }
    VibrationController::OnVibration(300, 3, true);
}

void CoinController::AnimCoin(engine::Transform* startPos, Action onDone, bool isMagetCoin) {
    AudioSoManager::Instance().PlaySoundById(CoinSoundId, CoinSoundList, false);
    if (isMagetCoin && CanFly()) {
        magnetCoinControl->Play(startPos, nullptr, nullptr, [onDone] {
            if (onDone) onDone();
        });
    } else if (onDone) {
        // Without the fly there is no arrival to wait for: the reward is credited at once.
        onDone();
    }
    // The shake comes 0.6 s after the call whether or not coins fly, and does not wait for onDone.
    engine::Ref<CoinController> self(this);
    engine::Tweens::DelayedCall(
        RewardShakeDelay,
        [self] {
            if (engine::Transform* counter = self ? self->Counter() : nullptr) Shake(counter, 20);
        },
        true)
        .SetLink(this);
}
