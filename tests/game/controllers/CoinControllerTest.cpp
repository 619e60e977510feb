/*
 * Tests the coin counter of the game scene: spending, refusing, counting the label, the reward
 * animation and the popup that trades an ad for coins. A change is written to the saved balance at
 * once while the label counts towards it over later frames, so Balance() and Shown() may differ in
 * between. A reward takes the other order: the coin fly runs first and its callback does the
 * crediting. Ads come from a fake service which SetUp hands to the scene, so a test that wants
 * another one replaces it before calling SetUp again.
 */
#include "game/controllers/CoinController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Vibration.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiFixture.h"
#include "game/controllers/GetMoreCoinPopUpController.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/support/EmptyGamePlay.h"
#include "platform/ads/FakeAdService.h"
#include "platform/analytics/AnalyticsManager.h"
#include "studio/magnetcoin/MagnetCoinControl.h"
#include "support/Outputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Kelu::BinaryData::DataManager;

constexpr Color LabelColor{1, 0.85f, 0.2f, 1};
constexpr Color Red{1, 0, 0, 1};

using testsupport::Hears;
using testsupport::Sent;

// The game scene's coin counter with its label and its coin-fly effect, on the main screen's canvas.
class CoinTest : public uitest::UiTest {
protected:
    // Tests that loop over cases call this again themselves, so it rebuilds the scene pointers and
    // the rest position from scratch.
    void SetUp() override {
        UiTest::SetUp();
        gametest::RegisterWalletContent();
        gametest::OpenEmptyGamePlay(ads);
        platform::AnalyticsManager::Instance()->Initialize();
        DataManager::Instance().LocalData().SettingData().IsVibrate = true;

        Canvas* canvas = OverlayCanvas("Main screen");
        counter = Element("Coin counter", canvas->GetTransform(), {300, 850}, {300, 100});
        label = Element("Coin text", counter)->GetGameObject()->AddComponent<RichTextLabel>();
        label->SetColor(LabelColor);

        auto* fly = GameObject::Create("Coin fly", canvas->GetTransform());
        magnet = fly->AddComponent<MagnetCoinControl>();
        magnet->unitTemplate = std::make_shared<Template>("Coin", [](GameObject&) {});
        magnet->magnetTrans = counter;
        magnet->parentCanvas = canvas;
        // Three coins at ten a second leave at 0, 0.1 and 0.2 s, which the reward test's timing
        // rests on.
        magnet->totalEmission = 3;
        magnet->emissionsPerSecond = 10;
        magnet->explodeSession = {0.3f, 0.4f, 0, AnimationCurve::Linear(0, 1, 1, 1)};
        magnet->magnetSession = {1, 1, 0.1f, AnimationCurve::Linear(0, 1, 1, 1)};

        wallet = counter->GetGameObject()->AddComponent<CoinController>();
        wallet->coinText = label;
        wallet->magnetCoinControl = magnet;
        Frames(1);
        rest = counter->Position();
        // Discards the analytics sent while opening the scene, so that tests can compare the whole
        // list with their own events.
        Sent();
    }

    static int Balance() { return DataManager::Instance().LocalData().CurrencyData().GetCurrentCoin(); }
    std::string Shown() const { return label->GetText(); }
    int ShownNumber() const { return std::stoi(label->GetText()); }
    float Displacement() const { return Vector3::Distance(counter->Position(), rest); }
    int CoinsFlying() const {
        int n = 0;
        for (const auto& coin : magnet->GetGameObject()->Children())
            n += coin->ActiveSelf() ? 1 : 0;
        return n;
    }

    // The load is not awaited but polled for up to ten frames. The check for null is an EXPECT
    // because ASSERT needs a function returning void; callers therefore assert on the result
    // before using it.
    GetMoreCoinPopUpController* OpenPopup() {
        Kelu::Common::SceneManagement::SceneProvider::Add(SceneConst::BuyMoreCoin).Forget();
        for (int i = 0; i < 10 && !SceneManager::IsLoaded(SceneConst::BuyMoreCoin); ++i)
            Frames(1);
        Frames(1);
        auto* popup = FindObjectOfType<GetMoreCoinPopUpController>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    void TapButton(Button* button) { Tap(ScreenCentre(static_cast<RectTransform*>(button->GetTransform()))); }

    std::shared_ptr<platform::FakeAdService> ads = std::make_shared<platform::FakeAdService>();
    RectTransform* counter = nullptr;
    RichTextLabel* label = nullptr;
    MagnetCoinControl* magnet = nullptr;
    CoinController* wallet = nullptr;
    Vector3 rest;
};

} // namespace

TEST_F(CoinTest, TheCounterStartsOnTheSavedBalanceInTheLabelsOwnColour) {
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(wallet->coinColor, LabelColor);
}

TEST_F(CoinTest, ABalanceOfExactlyThePriceBuysTheItemAndCountsDownToZero) {
    int bought = 0;
    // The price equals the balance, the highest that is still accepted; 101 is refused in the next
    // test. The callback and the saved balance are settled inside the call, before a frame runs.
    wallet->BuyItemByCoin(100, [&] { ++bought; });
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Sent(),
              std::vector<std::string>{R"(currency_lose {"amount":100,"name":"coin","reason":"buy_item"})"});

    Frames(15);
    EXPECT_GT(ShownNumber(), 0);
    EXPECT_LT(ShownNumber(), 100);
    Frames(20);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(label->Color(), LabelColor);
    EXPECT_TRUE(Vibration::Records().empty());
}

TEST_F(CoinTest, ARefusedPurchaseChangesNothingAndOffersMoreCoins) {
    int offered = 0;
    EventManager::RegisterEvent(GameEvents::OnBuyMoreCoin, EventManager::Action([&] { ++offered; }));
    int bought = 0;
    wallet->BuyItemByCoin(101, [&] { ++bought; });

    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Sent(),
              std::vector<std::string>{R"(popup_show {"name":"buy_more_coin","source":"auto_show"})"});
    EXPECT_EQ(label->Color(), Red);
    ASSERT_EQ(Vibration::Records().size(), 1u);
    EXPECT_EQ(Vibration::Records()[0].milliseconds, 300);
    EXPECT_EQ(Vibration::Records()[0].amplitude, 3);

    float shaken = 0;
    for (int i = 0; i < 27; ++i) {
        Frames(1);
        // The largest displacement is kept because a shake passes back through the rest position,
        // where a single sample could read zero.
        shaken = std::max(shaken, Displacement());
    }
    EXPECT_GT(shaken, 1.0f);
    EXPECT_EQ(label->Color(), Red);
    Frames(6);
    EXPECT_LT(Displacement(), 1e-3f);
    EXPECT_EQ(label->Color(), LabelColor);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(offered, 1);
}

TEST_F(CoinTest, ASecondChangeJumpsTheLabelToTheFirstTargetThenCountsOn) {
    wallet->SetCoin(100, 1);
    Frames(30);
    EXPECT_GT(ShownNumber(), 100);
    EXPECT_LT(ShownNumber(), 200);
    // The first count, from 100 to 200, is about halfway here. The second change ends it at once
    // on 200 and counts from there to 250, while the balance already holds the sum.
    wallet->SetCoin(50, 1);
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(Balance(), 250);
    Frames(30);
    EXPECT_GT(ShownNumber(), 200);
    EXPECT_LT(ShownNumber(), 250);
    Frames(35);
    EXPECT_EQ(Shown(), "250");

    // Twice within one frame, before the first count has taken a step.
    wallet->SetCoin(10, 1);
    // The 10 gets no count of its own: the label jumps from 250 to 260 in this call, then runs
    // down to 230.
    wallet->SetCoin(-30, 1);
    EXPECT_EQ(Shown(), "260");
    EXPECT_EQ(Balance(), 230);
    Frames(65);
    EXPECT_EQ(Shown(), "230");
}

TEST_F(CoinTest, TheRewardAnimationChimesFliesCoinsAndShakesTheCounter) {
    for (bool withCoins : {true, false}) {
        SCOPED_TRACE(withCoins ? "with the coin fly" : "without it");
        ads = std::make_shared<platform::FakeAdService>();
        SetUp();
        auto* start = Element("Reward", counter->Parent(), {0, 0});
        std::optional<double> doneAt;
        int done = 0;
        // With coins, some must still be in the air when the callback runs: the reward is due when
        // the burst ends, not when they reach the counter.
        wallet->AnimCoin(start, CoinController::Action([&] {
                             ++done;
                             doneAt = Time::GameSeconds();
                             if (withCoins) {
                                 EXPECT_GT(CoinsFlying(), 0);
                             }
                         }),
                         withCoins);
        // Game time does not move within a call, so a callback run inside AnimCoin has recorded
        // exactly this time.
        const double from = Time::GameSeconds();
        bool chimed = false;
        float shakenEarly = 0, shakenLate = 0;
        while (Time::GameSeconds() - from < 2.0) {
            Frames(1);
            chimed = chimed || Hears("Others 04 sound");
            const double t = Time::GameSeconds() - from;
            // The shake starts at about 0.6 s; the gap from 0.58 to 0.62 s keeps frame rounding
            // out of both windows.
            if (t < 0.58) shakenEarly = std::max(shakenEarly, Displacement());
            if (t > 0.62 && t < 1.05) shakenLate = std::max(shakenLate, Displacement());
        }
        EXPECT_TRUE(chimed);
        EXPECT_LT(shakenEarly, 1e-3f);
        EXPECT_GT(shakenLate, 1.0f);
        EXPECT_LT(Displacement(), 1e-3f);
        if (withCoins) {
            EXPECT_EQ(done, 1);
            // The third coin is spawned at 0.2 s and bursts for 0.3 s.
            ASSERT_TRUE(doneAt);
            EXPECT_NEAR(*doneAt - from, 0.5, 2.5 / 60);
        } else {
            // Nothing flies, so the reward is credited at once.
            EXPECT_EQ(done, 1);
            ASSERT_TRUE(doneAt);
            EXPECT_EQ(*doneAt, from);
            EXPECT_TRUE(magnet->GetGameObject()->Children().empty());
        }
        // AnimCoin itself adds nothing: the callback of this test does no crediting, so the
        // balance stays at 100.
        EXPECT_EQ(Balance(), 100);
        TearDown();
    }
}

TEST_F(CoinTest, ACounterWhoseCoinFlyCannotRunCreditsTheRewardAtOnce) {
    // Each entry disables the fly in its own way: no control, no coins to emit, an inactive
    // object. They capture this and read the fields when run, so they act on what the latest SetUp
    // built.
    const std::function<void()> breaks[] = {
        [this] { wallet->magnetCoinControl = nullptr; },
        [this] { magnet->totalEmission = 0; },
        [this] { magnet->GetGameObject()->SetActive(false); },
    };
    for (const auto& breakFly : breaks) {
        SetUp();
        breakFly();
        int done = 0;
        // The callback runs inside the call, so 100 + 50 is in the balance before any frame,
        // although the label is given half a second to count.
        wallet->AnimCoin(counter, CoinController::Action([&] { wallet->SetCoin(50, 0.5f); ++done; }), true);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Balance(), 150);
        TearDown();
    }
}

TEST_F(CoinTest, ThePopupGrantsAHundredCoinsOnlyForAnEarnedAd) {
    struct Case {
        const char* label;
        bool available;
        bool earned;
        int balance;
        std::vector<std::string> events;
    };
    // The last case would earn the reward but has no ad available, which shows that both
    // conditions are needed.
    const std::vector<Case> cases = {
        {"earned", true, true, 200, {R"(currency_gain {"amount":100,"name":"coin","reason":"ad_watch"})"}},
        {"closed before the reward", true, false, 100, {}},
        {"no ad to show", false, true, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ads = std::make_shared<platform::FakeAdService>();
        SetUp();
        if (c.available) ads->SetRewardAvailableIn(0);
        ads->SetRewardEarned(c.earned);
        GetMoreCoinPopUpController* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        TapButton(popup->getCoin.get());
        // The coins are added when the last one ends its burst, not before.
        EXPECT_EQ(Balance(), 100);
        Engine::StepSeconds(3);
        EXPECT_EQ(Balance(), c.balance);
        EXPECT_EQ(Sent(), c.events);
        EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::BuyMoreCoin));
        TearDown();
    }
}

TEST_F(CoinTest, ThePopupMayBeWatchedAgainAndItsGlowKeepsTurning) {
    ads->SetRewardAvailableIn(0);
    GetMoreCoinPopUpController* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const double opened = Time::GameSeconds();
    Transform* glow = popup->glow.get();
    for (int watched = 1; watched <= 2; ++watched) {
        TapButton(popup->getCoin.get());
        Engine::StepSeconds(2);
        EXPECT_EQ(Balance(), 100 + 100 * watched);
    }
    // Linear and endless: a quarter turn every 2.5 s, on past the first whole turn.
    auto angleAt = [&](double sinceOpened) {
        // Steps only the time still missing since the popup opened, so the angles must be asked
        // for in rising order.
        Engine::StepSeconds(opened + sinceOpened - Time::GameSeconds());
        return glow->LocalEulerAngles().z;
    };
    // A whole turn takes 10 s: 12.5 s is 450 degrees, read as 90, and 15 s is 540, read as 180.
    // The 5 degrees allow about 0.14 s of error at 36 degrees a second.
    EXPECT_NEAR(angleAt(12.5), 90, 5);
    EXPECT_NEAR(angleAt(15.0), 180, 5);
}

TEST_F(CoinTest, ClosingTwiceClosesOnceAndARewardOnItsWayIsStillGranted) {
    int closing = 0;
    EventManager::RegisterEvent(GameEvents::OffBuyMoreCoin, EventManager::Action([&] { ++closing; }));
    ads->SetRewardAvailableIn(0);
    // The reward arrives after the popup has gone.
    ads->SetRewardEarned(true, 0.3f);
    GetMoreCoinPopUpController* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Held separately because the popup goes away after the taps below; the reference can be
    // tested before its button is used again.
    Ref<Button> close = popup->close;
    TapButton(popup->getCoin.get());
    TapButton(close.get());
    ASSERT_TRUE(close);
    // The button still exists right after the first press, so a second press can arrive during the
    // closing; it must not raise the event again.
    close->OnClick().Invoke();
    EXPECT_EQ(closing, 1);

    Engine::StepSeconds(2);
    EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::BuyMoreCoin));
    EXPECT_EQ(ads->collapsibleRequests, std::vector<std::string>{"collapsible_banner_close_buy_more_coin"});
    EXPECT_EQ(Balance(), 200);
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(closing, 1);
}
