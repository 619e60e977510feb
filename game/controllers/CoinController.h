#pragma once
// The coin counter of the main screen and the only writer of the coin balance: it adds and spends
// coins, counts its label to the new balance, refuses what it cannot cover and lands reward coins.
#include "engine/core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/core/singleton/Singleton.h"

namespace engine {
class RichTextLabel;
class Transform;
} // namespace engine
class MagnetCoinControl;

class CoinController : public Singleton<CoinController> {
public:
    using Action = engine::Delegate<void()>;

    // Changes the balance by `value` (negative to spend) at once; the label counts there over `time`.
    void SetCoin(int value, float time);
    // Spends `price` and runs onDone, or, when the balance falls short, refuses and offers the
    // buy-more-coin popup without running onDone.
    void BuyItemByCoin(int price, Action onDone);
    // The reward animation. onDone runs when the last coin ends its burst, which is where callers add
    // the coins; without isMagetCoin, or when the counter has no coin fly that can run, it runs at once.
    void AnimCoin(engine::Transform* startPos, Action onDone, bool isMagetCoin);
    // Red label, a shaken counter and a short vibration.
    void AnimFail();
    void OnAddCoinPanel();
    void InitCoin();

    std::string TypeName() const override { return "CoinController"; }

    // Set by the scene. The label's parent is the counter that shakes.
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<MagnetCoinControl> magnetCoinControl;
    // The label's own colour, taken when the counter starts.
    engine::Color coinColor;

protected:
    void Start() override;

private:
    static int Balance();
    void ShowCoin(int value);
    engine::Transform* Counter() const;
    // A coin fly that will report its last coin.
    bool CanFly() const;

    engine::Tweener<int> tweener;
};
