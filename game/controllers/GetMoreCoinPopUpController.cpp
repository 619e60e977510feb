/*
 * Runs the popup that pays coins for a rewarded ad. Start wires the two buttons and sets the glow
 * turning, and OnDestroy kills the tweens. An earned reward is logged first, then handed to the
 * wallet, whose animation callback raises the balance. Closing announces OffBuyMoreCoin, waits a
 * moment and closes the scene in a task that holds nothing of the popup.
 */
#include "game/controllers/GetMoreCoinPopUpController.h"

#include "engine/core/Delegate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/controllers/CoinController.h"
#include "game/core/const/SceneConst.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"

namespace {

constexpr int RewardCoins = 100;
constexpr float GlowTurnSeconds = 10;
constexpr float CloseGuardSeconds = 0.05f;

} // namespace

void GetMoreCoinPopUpController::Start() {
    if (getCoin)
        getCoin->OnClick().AddListener(
            engine::Delegate<void()>::Bind<&GetMoreCoinPopUpController::OnGetCoin>(this));
    if (close)
        close->OnClick().AddListener(
            engine::Delegate<void()>::Bind<&GetMoreCoinPopUpController::OnClose>(this));
    // One loop adds 360 degrees in 10 seconds, 36 a second; linear easing and incremental loops
    // join the turns without a visible stop.
    if (glow) {
        engine::tween::LocalRotate(glow.get(), {0, 0, 360}, GlowTurnSeconds,
                                   engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void GetMoreCoinPopUpController::OnDestroy() {
    // The glow's loop has no end of its own, so it is killed here before its transform goes.
    if (glow) engine::Tweens::Kill(glow.get());
    if (getCoin) engine::Tweens::Kill(getCoin->GetTransform());
}

void GetMoreCoinPopUpController::OnGetCoin() {
    // The reward is the wallet's business, not the popup's: it is granted even when the popup has
    // been closed by the time the ad reports it earned.
    engine::Ref<engine::Transform> start = glow;
    platform::AdsController::Instance()->ShowRewardAds("Get_coin", nullptr, [start] {
        platform::AnalyticsManager::Instance()->LogEventCurrencyGain(RewardCoins, "coin", "ad_watch");
        engine::Ref<CoinController> wallet = CoinController::Instance();
        if (!wallet) return;
        wallet->AnimCoin(
            start.get(),
            CoinController::Action::Bound(wallet.get(), [wallet] { wallet->SetCoin(RewardCoins, 0.5f); }),
            true);
    });
}

void GetMoreCoinPopUpController::OnClose() {
    if (isClose) return;
    // Set before the event goes out, so a second tap during the wait neither repeats the event nor
    // closes the scene twice.
    isClose = true;
    EventManager::TriggerEvent(GameEvents::OffBuyMoreCoin);
    CloseSceneAsync().Forget();
}

engine::Task<> GetMoreCoinPopUpController::CloseSceneAsync() {
    // Counted in real time, so a paused game clock does not hold up the close.
    co_await engine::WaitForSecondsRealtime{CloseGuardSeconds};
    // The popup goes with its scene; what follows touches nothing of it and runs on without it.
    co_await engine::BindTo{nullptr};
    co_await Kelu::Common::SceneManagement::SceneProvider::Close(SceneConst::BuyMoreCoin);
    platform::AdsController::Instance()->ShowCollabsible("close_buy_more_coin");
}
