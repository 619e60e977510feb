// Interstitial, rewarded and app-open ads of both networks.
#include "AdsManagerTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace adstest;
using engine::Engine;

// Starts from running networks, so each test can load and show at once. The helpers put an ad of a
// given kind into the direct or the mediation network.
class FullScreenTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        StartNetworks();
    }
    // A direct ad of that kind along a chain of one unit, loaded.
    void LoadDirect(const std::string& unit) {
        // The fill is scripted before the load is requested, because the fake answers from its
        // script. The unit name also picks the kind: "inter", "reward", and app-open for anything
        // else.
        FillDirect(unit);
        if (unit == "inter") {
            manager->SetAdmobInterIdChain(unit, 0.5f);
            manager->LoadInterAd();
        } else if (unit == "reward") {
            manager->SetAdmobRewardIdChain(unit, 0.5f);
            manager->LoadRewardAd();
        } else {
            manager->SetAdmobAppOpenIdChain(unit, 0.5f);
            manager->LoadAppOpenAd();
        }
        Frames(3);
    }
    // Loads through the mediation fake itself and not through the manager, so the manager's own
    // choice of network plays no part in the setup.
    void LoadMax(MediationAdKind kind) {
        const std::string& unit = kind == MediationAdKind::Interstitial ? Ids().applovinInter
                                  : kind == MediationAdKind::Rewarded   ? Ids().applovinReward
                                                                        : Ids().applovinAppOpen;
        FillMax(kind, unit);
        Max().Load(kind, unit);
        Frames(3);
    }
    // The answer when it came within the call.
    std::optional<InterAdCloseReason> RequestInter(const std::string& placement = "home") {
        answer.reset();
        // The callback may run long after this helper has returned, so it writes to members and
        // not to locals.
        manager->ShowInterAds(placement, [this](InterAdCloseReason r) {
            answer = r;
            ++interAnswers;
        });
        return answer;
    }
    // Counts answers over all requests of a test; a new request clears the last answer but not
    // this number.
    int interAnswers = 0;
    std::optional<InterAdCloseReason> answer;
};

// Each kind loads along its chain of the direct network: the last id fails, the one before it fills
// after the chain's reload delay; the ad is held and showable, and the kind's own steps run on the
// failure and on the load (app-open ads keep their chain where it filled).
TEST_F(FullScreenTest, EveryKindLoadsAlongItsChainAndHoldsTheAdThatFilled) {
    using State = AdsManager::RewardedAdsRequestState;
    // Pointers to the manager's members let one body run the same steps for the three kinds.
    struct Case {
        std::string kind;
        void (AdsManager::*setChain)(const std::string&, float);
        void (AdsManager::*load)();
        bool (AdsManager::*ready)() const;
        std::optional<platform::AdmobIdChain> AdsManager::*chain;
        // Warnings that name the direct network, in the order they must appear. The rewarded kind
        // logs no line of this sort for its failed id.
        std::vector<std::string> logged;
        // The id the chain points to after the load. Interstitial and rewarded chains are back at
        // their last id, ready for the next load.
        const char* chainAfter;
    } cases[] = {
        {"inter",
         &AdsManager::SetAdmobInterIdChain,
         &AdsManager::LoadInterAd,
         &AdsManager::IsAdmobInterAdReady,
         &AdsManager::admobIdChainInter,
         {"try to load inter: AdMob, inter-b", "inter failed to load: AdMob, inter-b",
          "try to load inter: AdMob, inter-a", "inter loaded: AdMob"},
         "inter-b"},
        {"reward",
         &AdsManager::SetAdmobRewardIdChain,
         &AdsManager::LoadRewardAd,
         &AdsManager::IsAdmobRewardedReady,
         &AdsManager::admobIdChainReward,
         {"try to load reward: AdMob, reward-b", "try to load reward: AdMob, reward-a",
          "reward loaded: AdMob, reward-a"},
         "reward-b"},
        {"open",
         &AdsManager::SetAdmobAppOpenIdChain,
         &AdsManager::LoadAppOpenAd,
         &AdsManager::IsAdmobAppOpenAdReady,
         &AdsManager::admobIdChainAppOpen,
         {"try to load app open: AdMob, open-b", "app open failed to load: AdMob, open-b",
          "try to load app open: AdMob, open-a", "app open loaded: AdMob, open-a"},
         "open-a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        // The chain is written "a|b" and starts from its end, so the failing "b" is tried first
        // and "a" fills.
        FillDirect(c.kind + "-b", false);
        FillDirect(c.kind + "-a");
        (manager->*c.setChain)(c.kind + "-a|" + c.kind + "-b", 0.5f);
        int loadedReports = 0;
        AdsManager::OnRewardedAdStateChanged.Add([&](bool loaded) { loadedReports += loaded ? 1 : 0; });
        // Remembers where the log stands, so warnings from the setup are left out of the
        // comparison.
        const size_t logStart = testsupport::Logged(engine::LogLevel::Warning).size();
        (manager->*c.load)();
        // Enough for the first id to fail, but far less than the 0.5 s reload delay, so no ad may
        // be ready yet.
        Frames(3);
        EXPECT_FALSE((manager->*c.ready)());
        if (c.kind == "reward") EXPECT_EQ(manager->rewardedAdsRequestState, State::Failed);
        // 0.6 s passes the 0.5 s delay, after which the second id loads and fills.
        Engine::StepSeconds(0.6, Frame);
        EXPECT_TRUE((manager->*c.ready)());
        EXPECT_EQ((manager->*c.chain)->GetId(), c.chainAfter);
        if (c.kind == "reward") {
            EXPECT_EQ(manager->rewardedAdsRequestState, State::Succeeded);
            EXPECT_EQ(loadedReports, 1);
        }
        auto warnings = testsupport::Logged(engine::LogLevel::Warning);
        std::vector<std::string> direct;
        // Mediation warnings land in the same log and would break the exact comparison.
        for (size_t k = logStart; k < warnings.size(); ++k)
            if (warnings[k].find("AdMob") != std::string::npos) direct.push_back(warnings[k]);
        EXPECT_EQ(direct, c.logged);
        // The event belongs to the class and outlives this pass, while its handler refers to a
        // local counter, so it must be removed here.
        AdsManager::OnRewardedAdStateChanged.Clear();
    }
}

TEST_F(FullScreenTest, InterstitialPrefersDirectAndLocksForItsIntervalAfterTheClose) {
    manager->interAdsInterval = 50;
    // Both networks hold an interstitial, so the shown unit tells which one the manager prefers.
    LoadDirect("inter");
    LoadMax(MediationAdKind::Interstitial);
    std::vector<std::string> closed;
    AdsManager::OnInterstitialAdClosed.Add([&](const std::string& p) { closed.push_back(p); });

    std::optional<InterAdCloseReason> reason;
    manager->ShowInterAds("end_dressup_1", [&](InterAdCloseReason r) {
        reason = r;
        ++interAnswers;
    });
    EXPECT_EQ(Direct().ShownAdUnitId(), "inter");
    // The answer waits for the close; a shown ad has not answered yet.
    EXPECT_FALSE(reason);
    Direct().CloseShownAd();
    Frames(3);
    EXPECT_EQ(reason, InterAdCloseReason::ShowSucceeded);
    EXPECT_EQ(interAnswers, 1);
    EXPECT_EQ(closed, std::vector<std::string>{"end_dressup_1"});

    // 30 s after the close is still inside the 50 s interval. An ad is available again, so the
    // refusal can come from the lock alone.
    Engine::StepSeconds(30);
    ASSERT_TRUE(manager->IsInterAdsAvailable());
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Interval);
}

TEST_F(FullScreenTest, RefusalsAnswerAtOnce) {
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Unloaded);
    // With nothing loaded the answer stays "unloaded" even under a lock: the missing ad is
    // reported before the interval.
    manager->LockInterAdsForSeconds(60);
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Unloaded);

    LoadMax(MediationAdKind::Interstitial);
    // A marker that shows whether a refused request writes its placement. With a mediation ad
    // alone it stays "before"; once a direct ad is held, the refused request has already written
    // "direct_refused".
    manager->interAdsPlacement = "before";
    EXPECT_EQ(RequestInter("max_refused"), InterAdCloseReason::Interval);
    EXPECT_EQ(manager->interAdsPlacement, "before");
    LoadDirect("inter");
    EXPECT_EQ(RequestInter("direct_refused"), InterAdCloseReason::Interval);
    EXPECT_EQ(manager->interAdsPlacement, "direct_refused");
    // Disabled ads answer None although both networks hold an ad and the lock still runs, so this
    // check comes ahead of the others.
    manager->SetAdsEnabled(false);
    EXPECT_EQ(RequestInter(), InterAdCloseReason::None);
}

TEST_F(FullScreenTest, DisplayFailureAnswersShowFailedAndAddsNoLock) {
    // Scripted before the load, so the ad loads normally and fails when it is to be displayed.
    Max().ScriptDisplayFailure(MediationAdKind::Interstitial, Ids().applovinInter, {-5, "broken"});
    LoadMax(MediationAdKind::Interstitial);
    std::optional<InterAdCloseReason> reason;
    manager->ShowInterAds("home", [&](InterAdCloseReason r) { reason = r; });
    Frames(3);
    EXPECT_EQ(reason, InterAdCloseReason::ShowFailed);
    // Zero means that no interstitial lock is running: a failed display must not cost the player's
    // next ad.
    EXPECT_EQ(manager->interAdsIntervalCompleted, 0);
    // The stored callback is gone once answered, so a later close can't run it again.
    EXPECT_EQ(manager->InterstitialAd_CloseAction, nullptr);
}

TEST_F(FullScreenTest, MediationRewardArrivesAQuarterSecondAfterItsNotificationEvenAfterTheClose) {
    LoadMax(MediationAdKind::Rewarded);
    std::optional<double> rewardedAt;
    manager->ShowRewardAds("Claim_coin", [&] { rewardedAt = engine::Time::RealSeconds(); });
    Frames(2);
    // Reward and close come in the same frame, before the manager has had a frame to pass the
    // reward on.
    Max().GrantReward();
    Max().CloseShownAd();
    Frames();
    double notifiedAt = engine::Time::RealSeconds();
    // Steps frames for at most 2 s; it is an assertion because the next line reads the time.
    ASSERT_TRUE(PlayUntil([&] { return rewardedAt.has_value(); }, 2));
    // Both times are taken at frame boundaries, so the quarter second may be off by up to two
    // frames.
    EXPECT_NEAR(*rewardedAt - notifiedAt, 0.25, 2 * Frame);

    // The close locked interstitials for the cooldown.
    LoadMax(MediationAdKind::Interstitial);
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Interval);
}

TEST_F(FullScreenTest, EarlyCloseOrDisplayFailureNeverRewards) {
    LoadMax(MediationAdKind::Rewarded);
    int rewards = 0;
    manager->ShowRewardAds("Claim_coin", [&] { ++rewards; });
    Frames(2);
    // Closed without a granted reward: the first way to miss it. The second, below, is an ad that
    // never comes up.
    Max().CloseShownAd();
    Frames(3);

    Max().ScriptDisplayFailure(MediationAdKind::Rewarded, Ids().applovinReward, {-5, "broken"});
    LoadMax(MediationAdKind::Rewarded);
    manager->ShowRewardAds("buy_item", [&] { ++rewards; });
    Frames(3);
    // The reward callback is dropped on the failure, so a later ad can't pay out for this request.
    EXPECT_EQ(manager->RewardedAd_SucceededAction, nullptr);

    // Well past the quarter second that a mediation reward takes, so a delayed one would be
    // counted.
    Engine::StepSeconds(1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(FullScreenTest, DirectRewardedCloseLocksInterstitialsForTheCooldownAndKeepsTheInterval) {
    // Interval and cooldown differ on purpose: an ad that shows after 21 s proves that the 20 s
    // cooldown was applied and not the 50 s interval.
    manager->interAdsInterval = 50;
    manager->interAfterRewardedCooldown = 20;
    LoadDirect("reward");
    int rewards = 0;
    manager->ShowRewardAds("Claim_coin", [&] { ++rewards; });
    Frames(2);
    Direct().EarnReward();
    Direct().CloseShownAd();
    Frames(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(manager->interAdsInterval, 50);
    LoadDirect("inter");
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Interval);
    Engine::StepSeconds(21);
    // The result is ignored, since an ad that comes up answers at its close; the network's state
    // tells whether it was shown.
    RequestInter();
    EXPECT_TRUE(Direct().IsShowingAd());
    // The spent rewarded ad was destroyed once its close was handled.
    EXPECT_EQ(Direct().CallsOf("Destroy").at(0).unitId, "reward");
}

TEST_F(FullScreenTest, RewardedRequestWithoutAdRaisesOnlyTheNotReadyNotificationOfTheNetworkState) {
    // No ad is loaded in either pass, so the network state alone decides which notification is
    // raised.
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        engine::Application::SetInternetReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
        int loading = 0, offline = 0, rewards = 0;
        AdsManager::OnRewardedAdsNotReadyCauseLoading.Add([&] { ++loading; });
        AdsManager::OnRewardedAdsNotReadyCauseNoInternet.Add([&] { ++offline; });
        manager->ShowRewardAds("Claim_coin", [&] { ++rewards; });
        EXPECT_EQ(loading, online ? 1 : 0);
        EXPECT_EQ(offline, online ? 0 : 1);
        // The handlers refer to this pass's counters and must go before the next pass adds its
        // own.
        AdsManager::OnRewardedAdsNotReadyCauseLoading.Clear();
        AdsManager::OnRewardedAdsNotReadyCauseNoInternet.Clear();
    }
}

TEST_F(FullScreenTest, AppOpenAgeDecidesAndAStaleAdIsReplaced) {
    using namespace std::chrono;
    // Taken once, so the load time and the later time differ by exactly the case's age.
    const auto now = system_clock::now();
    struct Case {
        const char* label;
        // How far the clock moves between load and show. At exactly 2 h the ad already counts as
        // stale, while a negative age counts as fresh.
        system_clock::duration age;
        bool shows;
    } cases[] = {
        {"1 h 59 min", hours(1) + minutes(59), true},
        {"exactly 2 h", hours(2), false},
        {"clock moved back", -hours(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        // The clock is fixed before the load, because the ad's age is measured from there.
        engine::WallClock::SetUtcNow(now);
        LoadDirect("open");
        size_t loads = Direct().CallsOf("LoadAppOpenAd").size();
        engine::WallClock::SetUtcNow(now + c.age);
        EXPECT_EQ(manager->ShowAppOpenAds(), c.shows);
        // A stale ad causes one replacement load within the show call; a fresh one leaves the
        // number of loads unchanged.
        EXPECT_EQ(Direct().CallsOf("LoadAppOpenAd").size(), c.shows ? loads : loads + 1);
        engine::WallClock::SetUtcNow(std::nullopt);
        TearDown();
    }
    // The last pass has torn the fixture down, and the test framework runs TearDown once more
    // after the body, so it needs a fixture again.
    SetUp();
}

TEST_F(FullScreenTest, ResumeShowsAFreshAppOpenAdUnderThePausedPlacement) {
    LoadMax(MediationAdKind::AppOpen);
    std::vector<std::string> shown, closed;
    AdsManager::OnAppOpenAdReadyToShow.Add([&](const std::string& p) { shown.push_back(p); });
    AdsManager::OnAppOpenAdClosed.Add([&](const std::string& p) { closed.push_back(p); });
    // Before the first pause the placement still has its start-up value; the pause changes it to
    // "app_paused", under which the ad is then shown.
    EXPECT_EQ(manager->appopenAdsPlacement, "app_open");
    Engine::SimulatePause(true);
    Engine::SimulatePause(false);
    Frames(2);
    ASSERT_EQ(shown, std::vector<std::string>{"app_paused"});

    // After a mediation app-open close a quick return to the app finds the 5 s lock.
    Max().CloseShownAd();
    Frames(3);
    EXPECT_EQ(closed, std::vector<std::string>{"app_paused"});
    // A new ad is loaded, so the missing show can't be put down to an empty network.
    LoadMax(MediationAdKind::AppOpen);
    Engine::SimulatePause(true);
    Engine::SimulatePause(false);
    EXPECT_FALSE(Max().IsShowingAd());
    // And an interstitial within 15 s is refused.
    LoadMax(MediationAdKind::Interstitial);
    EXPECT_EQ(RequestInter(), InterAdCloseReason::Interval);
}

// Networks pay an ad's revenue for its impression, as it comes up, before the app pauses behind it:
// the start-up's app-open ad pays under "app_open"; once the app has paused, and after a close, they
// pay under "app_paused".
TEST_F(FullScreenTest, AppOpenRevenueCarriesThePlacementTheAdShowedUnder) {
    std::vector<std::pair<std::string, std::string>> paid;
    AdsManager::OnAdsRevenueRecordedEvent.Add([&](const std::string& tag, const std::string& placement,
                                                  const std::string&, const std::string&,
                                                  const std::string& format, double, const std::string&) {
        // Other formats are left out, so the list holds app-open payments alone.
        if (format == "APP_OPEN") paid.emplace_back(tag, placement);
    });
    // Both fakes pay at the moment of display, which fixes the placement in force when the ad came
    // up.
    Max().ScriptRevenueOnDisplay(engine::sdk::MediationAdInfo{"", "Network X", 0.002});
    Direct().ScriptPaidOnDisplay(engine::sdk::AdValue{2000, "USD"});

    LoadMax(MediationAdKind::AppOpen);
    ASSERT_TRUE(manager->ShowAppOpenAds());
    Frames(2);
    ASSERT_TRUE(Engine::IsPaused()) << "the app pauses behind the ad";
    Max().CloseShownAd();
    Frames(3);
    // A direct app-open ad at the next return to the app, once the close's 5 s lock is over.
    Engine::StepSeconds(6);
    LoadDirect("open");
    // Pause and resume stand for leaving the app and coming back; the return itself makes the
    // manager show the ad.
    Engine::SimulatePause(true);
    Engine::SimulatePause(false);
    Frames(2);
    ASSERT_TRUE(Direct().IsShowingAd());
    Direct().CloseShownAd();
    Frames(3);
    using Paid = std::pair<std::string, std::string>;
    EXPECT_EQ(paid, (std::vector<Paid>{{"max", "app_open"}, {"admob", "app_paused"}}));
}

TEST_F(FullScreenTest, ResumeRightAfterAnInterstitialFindsTheAppOpenLock) {
    // An app-open ad is held throughout, so the return after the interstitial would have something
    // to show if the lock did not stop it.
    LoadMax(MediationAdKind::AppOpen);
    LoadMax(MediationAdKind::Interstitial);
    RequestInter();
    Frames(2);
    ASSERT_TRUE(Engine::IsPaused());
    // The player stays 30 s behind the ad. The app-open lock must still hold when the close brings
    // the app back.
    Engine::StepSeconds(30);
    Max().CloseShownAd();
    Frames(3);
    EXPECT_FALSE(Max().IsShowingAd());
    EXPECT_FALSE(manager->isShowingAppOpenAds);
}

} // namespace
