// The manager's frame: start of the networks, timed locks, id chains with their retries and
// back-off, revenue records and the end of the manager.
#include "AdsManagerTestSupport.h"

#include "engine/core/Object.h"
#include "engine/platform/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace adstest;
using engine::Time;

// The start-up lock is checked from both sides: refused after 10 s, shown after 10 + 16 = 26 s.
TEST_F(AdsManagerTest, StartsMediationFirstThenDirectAndLocksInterstitialsFor25Seconds) {
    std::vector<std::pair<std::string, int>> reports;
    // Scripted before the start, so that the interstitial load further down is filled.
    FillMax(MediationAdKind::Interstitial, Ids().applovinInter);
    manager->Initialize([&](const std::string& network, int code) { reports.push_back({network, code}); });
    Frames(5);
    // The order of the reports proves the order of the start: mediation first, then the direct
    // network.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"max", 1}, {"admob", 2}}));
    EXPECT_TRUE(manager->Initialized());
    EXPECT_TRUE(manager->AdMobInitialized());
    // The first app-open load goes to the mediation network: no chain exists yet.
    EXPECT_EQ(Max().CallsOf("Load").at(0).kind, MediationAdKind::AppOpen);

    manager->LoadInterAd();
    engine::Engine::StepSeconds(10);
    std::optional<InterAdCloseReason> reason;
    manager->ShowInterAds("home", [&](InterAdCloseReason r) { reason = r; });
    EXPECT_EQ(reason, InterAdCloseReason::Interval);
    engine::Engine::StepSeconds(16);
    manager->ShowInterAds("home", [&](InterAdCloseReason r) { reason = r; });
    // A shown ad answers at its close, so success is read from the network and not from the
    // reason.
    EXPECT_TRUE(Max().IsShowingAd());
}

TEST_F(AdsManagerTest, OverlappingLocksHoldUntilTheLongestEnds) {
    manager->LockInterAdsForSeconds(10);
    manager->LockInterAdsForSeconds(30);
    // The 10 s lock has run out, the 30 s one has not, so the counter must stay above zero.
    engine::Engine::StepSeconds(11);
    EXPECT_GT(manager->interAdsIntervalCompleted, 0);
    // 31 s in all: the longer lock has ended too, and the counter is back at zero.
    engine::Engine::StepSeconds(20);
    EXPECT_EQ(manager->interAdsIntervalCompleted, 0);
}

TEST_F(AdsManagerTest, AppOpenLockCountsGameTimeAndInterstitialLockRealTime) {
    // A time scale of zero stops game time while real time runs on, which separates the two
    // clocks.
    Time::SetTimeScale(0);
    manager->LockAppOpenAdsForSeconds(5);
    manager->LockInterAdsForSeconds(5);
    engine::Engine::StepSeconds(6);
    EXPECT_EQ(manager->interAdsIntervalCompleted, 0);
    // The 5 s of the app-open lock have not begun to pass in game time; they do once the scale is
    // back at 1.
    EXPECT_EQ(manager->blockAppOpenAd, 1);
    Time::SetTimeScale(1);
    engine::Engine::StepSeconds(6);
    EXPECT_EQ(manager->blockAppOpenAd, 0);
}

TEST(AdIdText, ExtractIds) {
    using Ids = std::optional<std::vector<std::string>>;
    // Ids are split at "|", commas and line breaks, and empty pieces are dropped, but spaces stay
    // part of an id. The fallback is used when no id is left; without a fallback the result is
    // empty.
    struct Case {
        const char* input;
        const char* fallback;
        Ids expected;
    } cases[] = {
        {"a|b,c\r\nd", "", std::vector<std::string>{"a", "b", "c", "d"}},
        {"|,\n||\r\n,", "", std::nullopt},
        {"", "fallback", std::vector<std::string>{"fallback"}},
        {"|,", "fallback", std::vector<std::string>{"fallback"}},
        {" a| b", "", std::vector<std::string>{" a", " b"}},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AdsManager::ExtractIds(c.input, c.fallback), c.expected);
    }
}

TEST(AdIdText, ChainStepsFromTheLastIdAndBackOffIsClamped) {
    platform::AdmobIdChain chain(std::vector<std::string>{"a", "b", "c", "d"}, 0.5f);
    std::vector<std::string> used;
    // One step more than there are ids: the chain begins at index 3 with "d", walks down to "a"
    // and stays there, so the fifth read gives "a" again.
    for (int i = 0; i < 5; ++i) {
        used.push_back(chain.GetId());
        chain.Next();
    }
    EXPECT_EQ(used, (std::vector<std::string>{"d", "c", "b", "a", "a"}));
    EXPECT_TRUE(chain.IsBottom());
    chain.Reset();
    EXPECT_EQ(chain.currentIndex, 3);
    // An empty chain yields an empty id instead of reading past its list.
    EXPECT_EQ(platform::AdmobIdChain(std::vector<std::string>{}, 1).GetId(), "");

    // A counter far past 7 must not shift into undefined behaviour.
    const std::pair<int, float> backOff[] = {{-1, 2}, {0, 2},   {1, 2},   {2, 4},    {3, 8},
                                             {6, 64}, {7, 128}, {8, 128}, {31, 128}, {40, 128}};
    // The wait doubles with the counter, which is held between 1 and 7: -1, 0 and 1 give 2 s, 3
    // gives 8 s, and 7 or more give 128 s.
    for (auto [counter, seconds] : backOff)
        EXPECT_EQ(platform::BackOffSeconds(counter), seconds) << counter;
}

TEST_F(AdsManagerTest, InterstitialChainAlternatesWithMediationUnderGrowingBackOff) {
    StartNetworks();
    // All three direct ids and the mediation unit fail, so the manager goes on retrying and its
    // waits can be measured.
    for (const char* id : {"a", "b", "c"})
        FillDirect(id, false);
    FillMax(MediationAdKind::Interstitial, Ids().applovinInter, false);
    manager->SetAdmobInterIdChain("a|b|c", 0.5f);

    struct Load {
        double at;
        std::string unit;
    };
    std::vector<Load> loads;
    // Positions up to which each network's call list has been read, so that a call is taken over
    // once.
    size_t direct = 0, max = 0;
    // Stamps new calls with the current real time. It runs once per frame, so a stamp is at most
    // about a frame late.
    auto collect = [&] {
        auto directCalls = Direct().CallsOf("LoadInterstitialAd");
        for (; direct < directCalls.size(); ++direct)
            loads.push_back({Time::RealSeconds(), directCalls[direct].unitId});
        auto maxCalls = Max().CallsOf("Load");
        // The mediation network also receives loads of other kinds, which are passed over.
        for (; max < maxCalls.size(); ++max)
            if (maxCalls[max].kind == MediationAdKind::Interstitial)
                loads.push_back({Time::RealSeconds(), "max"});
    };
    // Moves both positions past the loads of the start-up; the clear then drops them from the
    // list.
    collect();
    loads.clear();
    manager->LoadInterAd();
    // The expected waits add up to 25 s, so 40 s leave room for the whole sequence.
    const double end = Time::RealSeconds() + 40;
    while (Time::RealSeconds() < end) {
        collect();
        Frames();
    }

    // Each number is the wait since the previous load. Inside the chain it is the 0.5 s reload
    // delay. The waits before mediation grow 2, 2, 4 and those before the chain starts again 2, 4,
    // 8.
    const std::vector<std::pair<std::string, double>> expected = {
        {"c", 0},   {"b", 0.5}, {"a", 0.5}, {"max", 2}, {"c", 2},   {"b", 0.5}, {"a", 0.5},
        {"max", 2}, {"c", 4},   {"b", 0.5}, {"a", 0.5}, {"max", 4}, {"c", 8}};
    ASSERT_GE(loads.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i].unit, expected[i].first);
        // The first load has no predecessor to measure from.
        if (i > 0) {
            EXPECT_NEAR(loads[i].at - loads[i - 1].at, expected[i].second, 0.1);
        }
    }
}

TEST_F(AdsManagerTest, RevenueRecordsOfBothNetworks) {
    using Record =
        std::tuple<std::string, std::string, std::string, std::string, std::string, double, std::string>;
    std::vector<Record> records;
    AdsManager::OnAdsRevenueRecordedEvent.Add([&](const std::string& tag, const std::string& placement,
                                                  const std::string& unit, const std::string& network,
                                                  const std::string& format, double revenue,
                                                  const std::string& currency) {
        records.emplace_back(tag, placement, unit, network, format, revenue, currency);
    });
    StartNetworks();
    FillMax(MediationAdKind::Interstitial, Ids().applovinInter);
    manager->LoadInterAd();
    Frames(3);
    manager->ShowInterAds("end_dressup_1", nullptr);
    Frames(2);
    Max().PayRevenue(MediationAdKind::Interstitial, Ids().applovinInter,
                     engine::sdk::MediationAdInfo{Ids().applovinInter, "Network X", 0.0042});
    // A payment without ad info must leave no record; the expected list has a single mediation
    // entry.
    Max().PayRevenue(MediationAdKind::Interstitial, Ids().applovinInter, std::nullopt);
    Max().CloseShownAd();
    Frames(3);

    FillDirect("reward-unit");
    manager->SetAdmobRewardIdChain("reward-unit", 0.5f);
    manager->LoadRewardAd();
    Frames(3);
    manager->ShowRewardAds("Claim_coin", nullptr);
    Frames(2);
    // The direct network pays in millionths of the currency: 2500000 becomes 2.5 EUR in the
    // record.
    Direct().EmitPaid("reward-unit", {2500000, "EUR"});
    Direct().CloseShownAd();
    Frames(3);

    // Direct records carry an empty unit and the currency as paid, while mediation records carry
    // their unit and "usd".
    EXPECT_THAT(records,
                testing::ElementsAre(
                    Record{"max", "end_dressup_1", Ids().applovinInter, "Network X", "INTER", 0.0042, "usd"},
                    Record{"admob", "Claim_coin", "", "AdMob", "REWARD", 2.5, "EUR"}));
}

TEST_F(AdsManagerTest, DestroyingTheManagerDestroysItsAdsAndDropsLateAnswers) {
    StartNetworks();
    for (const char* unit : {"inter", "reward", "open"})
        FillDirect(unit);
    manager->SetAdmobInterIdChain("inter", 0.5f);
    manager->SetAdmobRewardIdChain("reward", 0.5f);
    manager->SetAdmobAppOpenIdChain("open", 0.5f);
    manager->LoadInterAd();
    manager->LoadRewardAd();
    manager->LoadAppOpenAd();
    Frames(3);
    // The three ads must really be held, or the count of destroyed ads below would prove nothing.
    ASSERT_TRUE(manager->IsAdmobInterAdReady() && manager->IsAdmobRewardedReady() &&
                manager->IsAdmobAppOpenAdReady());

    // A load still under way when the manager goes: its answer finds no manager.
    DirectLoadScript slow;
    // The answer takes ten frames, so the manager is destroyed while this load is still on its
    // way.
    slow.frames = 10;
    Direct().ScriptLoad("late", slow);
    manager->SetAdmobInterIdChain("late", 0.5f);
    manager->LoadInterAd();
    engine::Object::Destroy(manager->GetGameObject());
    // Twenty frames let the ten-frame answer arrive after the manager has gone.
    Frames(20);

    std::map<std::string, int> destroyed;
    for (const auto& call : Direct().CallsOf("Destroy"))
        ++destroyed[call.unitId];
    // Exactly one destroy for each unit: an ad may be neither left behind nor released twice, and
    // that includes the one whose load was still running.
    EXPECT_EQ(destroyed, (std::map<std::string, int>{{"inter", 1}, {"late", 1}, {"open", 1}, {"reward", 1}}));
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, ""), 0);
}

} // namespace
