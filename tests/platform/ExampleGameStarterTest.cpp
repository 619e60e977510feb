// The kit's sample start-up differs from the game's in its app-open lock threshold.
#include "platform/example/ExampleGameStarter.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "platform/ads/AdsManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ExampleGameStarterTest = testsupport::EngineTest;

TEST_F(ExampleGameStarterTest, AStartDelayBelow100000SecondsLocksOnlyInterstitials) {
    // The two values lie on either side of the app-open condition: 50000 leaves blockAppOpenAd at
    // 0, while 100000, the limit itself, already gives 1.
    for (const char* delay : {"50000", "100000"}) {
        SCOPED_TRACE(delay);
        // Each pass builds and takes down its own engine, so the second delay starts without the
        // first pass's manager.
        SetUp();
        std::string path = (dataDir / "remote.json").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the remote config is pointed at it.
        std::ofstream(path) << "{\"interstitialAd_StartDelay\": " << delay << "}";
        engine::sdk::LocalRemoteConfig::Instance().SetServerFile(path);
        engine::GameObject::Create("Starter")->AddComponent<platform::ExampleGameStarter>();
        Frames(5);
        auto* ads = platform::AdsManager::Instance();
        EXPECT_EQ(ads->interAdsIntervalCompleted, 2);
        EXPECT_EQ(ads->blockAppOpenAd, std::string(delay) == "100000" ? 1 : 0);
        EXPECT_EQ(ads->isShowingBanner, 1);
        TearDown();
    }
    // Leaves a set-up engine for the TearDown that the test framework runs afterwards.
    SetUp();
}

} // namespace
