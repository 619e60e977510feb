// The start-up from "InitScene" through analytics, remote configuration and the ad set-up into the
// game scene, on the scripted services.
#include "game/init/InitAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/sdk/attribution/RecordingAttribution.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/items/ItemContent.h"
#include "game/init/InitSceneLoader.h"
#include "game/init/StartupContent.h"
#include "platform/PlatformContent.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/RemoteConfigManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::SceneManager;
using engine::Time;
using engine::sdk::MediationAdKind;
using engine::sdk::ScriptedMediationSdk;
using game::InitAds;
using platform::AdsManager;
using platform::RemoteConfigManager;

// Gives each launch the registered content and a game scene holding one plain object. The start-up
// scene is left to the registered start-up content, so a test scripts the services first and then
// loads that scene.
class InitAdsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
        game::RegisterItemContent();
        platform::RegisterPlatformContent();
        game::RegisterStartupContent();
        SceneManager::RegisterScene(SceneConst::GamePlayScene,
                                    [](engine::Scene&) { engine::GameObject::Create("Lobby"); });
        // Both time-outs are static and would carry over into later tests, which is why TearDown
        // puts 10 s back. The shorter 3 s is the figure the failing-analytics test counts with.
        InitAds::fetchTimeoutSeconds = 3;
        InitAds::mediationTimeoutSeconds = 3;
    }
    void TearDown() override {
        InitAds::fetchTimeoutSeconds = 10;
        InitAds::mediationTimeoutSeconds = 10;
        EngineTest::TearDown();
    }
    // Remote values served by the configuration service for this launch.
    void Serve(const std::string& json) {
        // The values go into a file in the test's own data folder. It has to be written before the
        // start-up scene loads, because the fetch ends within the first frames of the launch.
        std::string path = (dataDir / "remote.json").string();
        std::ofstream(path) << json;
        engine::sdk::LocalRemoteConfig::Instance().SetServerFile(path);
    }
    // A stored count of 1 makes the next start a later launch. A first launch begins without it
    // and leaves the count at 1.
    void LaunchedBefore(int sessions) {
        Kelu::BinaryData::DataManager::Instance().LocalData().SetSessionCount(sessions);
    }
    // The script is left at its defaults, which gives an app-open ad that is ready at the first
    // try.
    void FillAppOpen() {
        engine::sdk::MediationLoadScript script;
        ScriptedMediationSdk::Instance().ScriptLoad(MediationAdKind::AppOpen,
                                                    platform::AdUnitIds().applovinAppOpen, script);
    }
    // Plays the launch; the real time at which "GamePlay" was the active scene with "InitScene"
    // gone, or none within `limit` seconds.
    std::optional<double> Launch(double limit = 20) {
        testsupport::LoadSceneNow(SceneConst::InitScene);
        // The limit is compared with the engine's running clock, not with the time since this
        // call. The result is therefore the length of the launch only while the clock starts near
        // zero, as it does at the beginning of a test.
        while (Time::RealSeconds() < limit) {
            if (InGame()) return Time::RealSeconds();
            Frames();
        }
        return std::nullopt;
    }
    // The game scene can be loaded while the start-up scene is still there, so both conditions are
    // needed: the one active and the other gone.
    static bool InGame() {
        auto* active = SceneManager::GetActiveScene();
        return active && active->Name() == SceneConst::GamePlayScene &&
               !SceneManager::IsLoaded(SceneConst::InitScene);
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : engine::sdk::LocalAnalytics::Instance().Events())
            names.push_back(e.name);
        return names;
    }
};

TEST_F(InitAdsTest, FirstLaunchReachesTheGameWithoutAnAppOpenTry) {
    Serve(R"({"interstitialAd_Interval": 70})");
    auto at = Launch();
    ASSERT_TRUE(at);
    // The fetch ends in the first frames; then 4 s, the mediation network (ready by then) and 0.5 s.
    EXPECT_NEAR(*at, 4.5, 0.2);
    EXPECT_EQ(Kelu::BinaryData::DataManager::Instance().LocalData().SessionCount(), 1);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    AdsManager* ads = AdsManager::Instance();
    EXPECT_EQ(ads->interAdsInterval, 70);
    // This value was not served, so it shows the default next to the interval of 70 that came from
    // the remote file.
    EXPECT_EQ(ads->interAfterRewardedCooldown, 20);
    EXPECT_EQ(ads->isShowingBanner, 1);
    EXPECT_TRUE(ads->useAdmobBanner);
    // The app-open try belongs to later launches; the first one must not have asked for any ad to
    // be shown.
    EXPECT_TRUE(ScriptedMediationSdk::Instance().CallsOf("Show").empty());
    EXPECT_EQ(engine::sdk::LocalAnalytics::Instance().UserId(),
              engine::Application::DeviceUniqueIdentifier());
    // The services stay; the start-up component went with its scene.
    EXPECT_EQ(engine::FindObjectOfType<InitAds>(true), nullptr);
}

TEST_F(InitAdsTest, LaterLaunchShowsAReadyAppOpenAdAtTheFirstTry) {
    LaunchedBefore(1);
    FillAppOpen();
    testsupport::LoadSceneNow(SceneConst::InitScene);
    double triedAt = -1;
    // The loop stops at the first "Show" call or at 8 s, which is when a launch without an ad
    // would have switched anyway.
    while (Time::RealSeconds() < 8 && triedAt < 0) {
        Frames();
        if (!ScriptedMediationSdk::Instance().CallsOf("Show").empty()) triedAt = Time::RealSeconds();
    }
    ASSERT_GT(triedAt, 0);
    EXPECT_NEAR(triedAt, 4, 0.2);
    // The game scene loads behind the ad; it comes up once the ad has gone.
    ASSERT_TRUE(ScriptedMediationSdk::Instance().CloseShownAd());
    // The switch takes some frames after the ad closes, so up to 60 are allowed before the check.
    for (int i = 0; i < 60 && !InGame(); ++i)
        Frames();
    EXPECT_TRUE(InGame());
}

TEST_F(InitAdsTest, LaterLaunchWithoutAppOpenAdSwitchesFourSecondsAfterTheFirstTry) {
    LaunchedBefore(1);
    auto at = Launch();
    ASSERT_TRUE(at);
    // The first try comes at 4 s and, with no ad to show, the switch follows 4 s later: 4 + 4 = 8.
    EXPECT_NEAR(*at, 8, 0.3);
}

TEST_F(InitAdsTest, AStartDelayOf10000SecondsAlsoLocksAppOpenAds) {
    // Each delay needs a launch of its own, so the fixture is set up and torn down inside the
    // loop. The SetUp after the loop leaves the test runner's own TearDown with something to take
    // down.
    for (float delay : {9999.0f, 10000.0f}) {
        SCOPED_TRACE(delay);
        SetUp();
        Serve("{\"interstitialAd_StartDelay\": " + std::to_string(delay) + "}");
        testsupport::LoadSceneNow(SceneConst::InitScene);
        // Ten frames are enough for the remote values to arrive and be applied; the launch itself
        // need not finish.
        Frames(10);
        AdsManager* ads = AdsManager::Instance();
        // The limit is inclusive: 9999 leaves the block at 0, and 10000 sets it to 1.
        EXPECT_EQ(ads->blockAppOpenAd, delay >= 10000 ? 1 : 0);
        // The 25 s lock of the start and the remote start delay.
        EXPECT_EQ(ads->interAdsIntervalCompleted, 2);
        TearDown();
    }
    SetUp();
}

TEST_F(InitAdsTest, FailingAnalyticsStillReachesTheGameWithDefaultsAfterTheTimeOut) {
    // With the dependencies unavailable no fetch is ever requested. The served 70 is therefore
    // never read, the interval stays at 50 and no user id is set.
    engine::sdk::LocalAnalytics::Instance().ScriptDependencyStatus(
        engine::sdk::DependencyStatus::UnavailableOther);
    Serve(R"({"interstitialAd_Interval": 70})");
    auto at = Launch();
    ASSERT_TRUE(at);
    // 3 s time-out, then 4 s and 0.5 s.
    EXPECT_NEAR(*at, 7.5, 0.2);
    EXPECT_TRUE(engine::sdk::LocalRemoteConfig::Instance().FetchRequests().empty());
    EXPECT_EQ(AdsManager::Instance()->interAdsInterval, 50);
    EXPECT_EQ(engine::sdk::LocalAnalytics::Instance().UserId(), "");
}

TEST_F(InitAdsTest, RevenueAndImpressionsReachAttributionAndAnalyticsAfterTheFirstSceneHasGone) {
    Serve("{}");
    ASSERT_TRUE(Launch());
    auto& max = ScriptedMediationSdk::Instance();
    // The payment is raised only after the launch has finished and the start-up scene is gone, so
    // it is heard only if the listeners do not live in that scene.
    max.PayRevenue(MediationAdKind::Rewarded, "unit",
                   engine::sdk::MediationAdInfo{"unit", "Network X", 0.004});
    Frames(2);
    const auto& tracked = engine::sdk::RecordingAttribution::Instance().Tracked();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].Source(), "applovin_max_sdk");
    // The amount must arrive unrounded and unscaled, hence the exact comparison instead of a
    // tolerance.
    EXPECT_EQ(tracked[0].Revenue(), 0.004);
    EXPECT_EQ(tracked[0].Currency(), "usd");
    auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "ad_paid"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "impr_reward_"), names.end());
}

TEST_F(InitAdsTest, TheBareLoaderSwitchesAfterTenSecondsAndStartsNothing) {
    // This scene holds the loader and nothing else, so whatever is found running afterwards must
    // have been started by the loader itself.
    SceneManager::RegisterScene("BareInit", [](engine::Scene&) {
        engine::GameObject::Create("Loader")->AddComponent<game::InitSceneLoader>();
    });
    testsupport::LoadSceneNow("BareInit");
    SceneManager::GetActiveScene();
    // The two steps lie on either side of the ten seconds: nothing is loaded at 9.5 s, and the
    // game scene is there at 10.5 s.
    engine::Engine::StepSeconds(9.5);
    EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::GamePlayScene));
    engine::Engine::StepSeconds(1);
    EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::GamePlayScene));
    // Neither an ad manager nor a single analytics event may exist, which tells this loader apart
    // from the full start-up.
    EXPECT_EQ(engine::FindObjectOfType<AdsManager>(true), nullptr);
    EXPECT_TRUE(engine::sdk::LocalAnalytics::Instance().Events().empty());
}

} // namespace
