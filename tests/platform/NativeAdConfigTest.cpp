// The native ad configuration pool and the manager's native requests.
#include "AdsManagerTestSupport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace adstest;
using platform::AdMobNativeAdConfigPool;

constexpr const char* OneEntry = R"({"configs":[{"key":"home","refresh_interval":30,"ids":["a","b"]}]})";

using NativeAdConfigPoolTest = testsupport::EngineTest;

TEST_F(NativeAdConfigPoolTest, ParsesValidTextAndKeepsItsConfigsOnBrokenText) {
    AdMobNativeAdConfigPool pool;
    pool.fallbackId = "fallback-id";
    pool.LoadFrom(OneEntry);
    ASSERT_TRUE(pool.ContainKey("home"));
    EXPECT_EQ(pool.GetConfig("home").refresh_interval, 30);
    EXPECT_EQ(pool.GetConfig("home").ids, (std::vector<std::string>{"a", "b"}));

    // The texts fail in different ways: cut off, not JSON at all, an array at the root, configs of
    // the wrong type, and very deep nesting. Each must log one error, which makes the 5 counted
    // below, and leave the loaded configs alone.
    for (const char* broken : {"{\"configs\": [", "not json", "[1, 2]", "{\"configs\": 3}",
                               "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        SCOPED_TRACE(broken);
        pool.LoadFrom(broken);
        EXPECT_TRUE(pool.ContainKey("home"));
    }
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, "Native ad configuration not loaded"), 5);

    // Unlike the broken texts above, this load does replace the configs, so the earlier key is
    // gone.
    pool.LoadFrom("");
    EXPECT_FALSE(pool.ContainKey("home"));
}

TEST_F(NativeAdConfigPoolTest, ARefreshIntervalThatIsNoTimeIsNone) {
    AdMobNativeAdConfigPool pool;
    // -5 is negative and 1e300 is beyond the range of a float, so both become 0 with one warning
    // each. 12.5 is kept as it is, fraction included.
    pool.LoadFrom(
        R"({"configs":[{"key":"a","refresh_interval":-5,"ids":[]},{"key":"b","refresh_interval":1e300},
                                 {"key":"c","refresh_interval":12.5}]})");
    EXPECT_EQ(pool.GetConfig("a").refresh_interval, 0);
    EXPECT_EQ(pool.GetConfig("b").refresh_interval, 0);
    EXPECT_EQ(pool.GetConfig("c").refresh_interval, 12.5f);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "is no number of seconds, 0 or more"), 2);
}

TEST_F(NativeAdConfigPoolTest, AnUnknownKeyFallsBackToOneConfigOfTheFallbackId) {
    AdMobNativeAdConfigPool pool;
    pool.fallbackId = "fallback-id";
    pool.LoadFrom(OneEntry);
    // Addresses are compared to show that both misses return the same object, not equal copies.
    // "Home" counts as unknown because keys are matched with their case. Each miss still logs its
    // own error, naming the key asked for.
    const auto* first = &pool.GetConfig("shop");
    const auto* second = &pool.GetConfig("Home");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->key, "fallback");
    EXPECT_EQ(first->ids, std::vector<std::string>{"fallback-id"});
    EXPECT_EQ(testsupport::Logged(engine::LogLevel::Error),
              (std::vector<std::string>{"Can not find native ad key (shop), return fallback config",
                                        "Can not find native ad key (Home), return fallback config"}));
}

TEST_F(AdsManagerTest, NativeRequestsTakeTheirConfigAndPreloadedHandlersTheirPosition) {
    manager->LoadNativeAdConfig(OneEntry);
    auto handler = manager->RequestNativeAd("home", "lobby");
    EXPECT_EQ(handler->refreshInterval, 30);
    // The entry lists "a" and then "b", and the chain hands out the last one first.
    EXPECT_EQ(handler->idChain->GetId(), "b");
    // Nothing has been preloaded yet, and the request returns null instead of starting a load.
    EXPECT_EQ(manager->RequestPreloadedNativeAd("home", "lobby"), nullptr);
    manager->PreLoadAdWithKey("home");
    // Preloading a key that the pool lacks must not disturb the handler already preloaded for
    // "home".
    manager->PreLoadAdWithKey("unknown");
    auto preloaded = manager->RequestPreloadedNativeAd("home", "shop");
    ASSERT_TRUE(preloaded);
    // Preloading names just a key, so the placement can come only from this request.
    EXPECT_EQ(preloaded->placement, "shop");
    EXPECT_FALSE(preloaded->IsLoaded());
    // A pool whose ids are empty gives a chain that is never indexed past its end.
    manager->LoadNativeAdConfig(R"({"configs":[{"key":"empty","refresh_interval":0,"ids":[]}]})");
    EXPECT_EQ(manager->RequestNativeAd("empty", "")->idChain->GetId(), "");
    Frames(2);
}

} // namespace
