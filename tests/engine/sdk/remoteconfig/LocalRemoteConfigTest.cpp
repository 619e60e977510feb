/*
 * Checks how configuration text converts to typed values and how LocalRemoteConfig moves values
 * from a served file to its readers. A fetch takes in the file, but readers see the result after
 * ActivateAsync; until then, and for keys the server lacks, the defaults answer. Fetches normally
 * end in a later frame, so the tests step the engine between asking and checking. Scripted results
 * can stand in for the file, and a fresh enough cache can answer at once.
 */
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::sdk::ConfigValue;
using engine::sdk::FetchFailureReason;
using engine::sdk::FetchScript;
using engine::sdk::FetchTaskEnd;
using engine::sdk::LastFetchStatus;
using engine::sdk::LocalRemoteConfig;
using engine::sdk::ValueSource;
using namespace std::chrono_literals;

TEST(ConfigValueTest, ReadingsThatDoNotConvertComeBackEmpty) {
    struct Case {
        std::string text;
        std::optional<bool> boolean;
        std::optional<int64_t> integer;
        std::optional<double> number;
    };
    // The whole text has to convert, so "12abc" and " 7" give no number. 5000000000 does not fit
    // 32 bits but does fit Long. 9223372036854775808 is 2^63, one above the largest int64_t, so
    // Long is empty while Double holds it exactly.
    const std::vector<Case> cases = {
        {"true", true, std::nullopt, std::nullopt},
        {"OFF", false, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"", false, std::nullopt, std::nullopt},
        {"5000000000", std::nullopt, 5000000000, 5e9},
        {"-12", std::nullopt, -12, -12.0},
        {"0.3", std::nullopt, std::nullopt, 0.3},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {" 7", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue value(c.text, ValueSource::Remote);
        EXPECT_EQ(value.Boolean(), c.boolean);
        EXPECT_EQ(value.Long(), c.integer);
        EXPECT_EQ(value.Double(), c.number);
        EXPECT_EQ(value.String(), c.text);
    }
    // A value that was never set reads as false and 0, unlike an empty remote text, whose Long is
    // empty.
    ConfigValue missing;
    EXPECT_EQ(missing.Boolean(), false);
    EXPECT_EQ(missing.Long(), 0);
    EXPECT_EQ(missing.Source(), ValueSource::Static);
}

class LocalRemoteConfigTest : public testsupport::EngineTest {
protected:
    LocalRemoteConfig& sdk = LocalRemoteConfig::Instance();

    void Serve(const std::string& text) {
        std::string path = (dataDir / "server.json").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed over. A second Serve overwrites the same file.
        std::ofstream(path) << text;
        sdk.SetServerFile(path);
    }
};

TEST_F(LocalRemoteConfigTest, FetchedValuesAreReadOnlyAfterActivationAndDefaultsFillTheRest) {
    sdk.SetDefaultsAsync(
        {{"flag", true}, {"count", int32_t{3}}, {"rate", 0.3f}, {"name", std::string("built-in")}});
    Serve(R"({"count": 5000000000, "name": "served", "extra": {"a": 1}})");
    EXPECT_EQ(sdk.GetValue("count").Long(), 3);
    // The default was given as 0.3f, which widens to about 0.3000000119. Equality with the double
    // 0.3 shows that the stored default is not the plain widened float.
    EXPECT_EQ(sdk.GetValue("rate").Double(), 0.3);
    EXPECT_EQ(sdk.GetValue("unknown").Source(), ValueSource::Static);

    auto fetch = sdk.FetchAsync(0s);
    EXPECT_FALSE(fetch.IsDone());
    EXPECT_EQ(sdk.Info().lastFetchStatus, LastFetchStatus::Pending);
    Frames(1);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(sdk.Info().lastFetchStatus, LastFetchStatus::Success);
    // The fetch has succeeded, but its values are not active yet, so the default still answers.
    EXPECT_EQ(sdk.GetValue("count").Source(), ValueSource::Default);

    EXPECT_TRUE(sdk.ActivateAsync().Result());
    EXPECT_EQ(sdk.GetValue("count").Long(), 5000000000);
    EXPECT_EQ(sdk.GetValue("count").Source(), ValueSource::Remote);
    EXPECT_EQ(sdk.GetValue("name").String(), "served");
    EXPECT_EQ(sdk.GetValue("flag").Boolean(), true);
    EXPECT_EQ(sdk.GetValue("extra").String(), R"({"a":1})");
    // Nothing was fetched since the last activation, so there is nothing new to activate and the
    // result is false.
    EXPECT_FALSE(sdk.ActivateAsync().Result());
}

TEST_F(LocalRemoteConfigTest, WithoutAReadableServerAFetchFailsAsOffline) {
    // A value nested too deep to be turned back into text without running out of stack.
    const std::string deep =
        "{\"admobNativeAdConfigs\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
    for (const std::string& server : {std::string(), std::string("[1, 2]"), std::string("{ broken"), deep}) {
        // The trace is cut to 30 characters because the deep case is more than 140,000 characters
        // long.
        SCOPED_TRACE(server.substr(0, 30));
        engine::Engine::Reset();
        if (!server.empty()) Serve(server);
        auto fetch = sdk.FetchAsync(0s);
        Frames(1);
        EXPECT_TRUE(fetch.IsFaulted());
        fetch.Error();
        EXPECT_EQ(sdk.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(sdk.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // The warning belongs to a file that was read and refused; with no file set the fetch
        // fails without it.
        EXPECT_EQ(engine::Debug::Contains(engine::LogLevel::Warning, "is not a JSON object"),
                  !server.empty());
    }
}

TEST_F(LocalRemoteConfigTest, ScriptedFetchesEndAsToldAfterTheirLatency) {
    Serve(R"({"k": 1})");
    // Scripts are used up in the order given, one per fetch: the first cancels after 0.5 s, the
    // second does not end.
    sdk.ScriptFetch({FetchTaskEnd::Canceled, LastFetchStatus::Failure, FetchFailureReason::Throttled, 0.5});
    sdk.ScriptFetch({FetchTaskEnd::Never});
    auto canceled = sdk.FetchAsync(0s);
    auto never = sdk.FetchAsync(0s);
    engine::Engine::StepSeconds(0.45);
    EXPECT_FALSE(canceled.IsDone());
    // 0.45 s and 0.1 s make 0.55 s, just past the 0.5 s latency.
    engine::Engine::StepSeconds(0.1);
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_EQ(sdk.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(sdk.Info().throttledEndTime, sdk.Info().fetchTime);
    engine::Engine::StepSeconds(5);
    EXPECT_FALSE(never.IsDone());

    // Scripts used up: the server decides again.
    auto next = sdk.FetchAsync(0s);
    Frames(1);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
}

TEST_F(LocalRemoteConfigTest, AFreshCacheAnswersWithoutAskingTheServer) {
    Serve(R"({"k": 1})");
    auto first = sdk.FetchAsync(0s);
    Frames(1);
    Serve(R"({"k": 2})");
    // The last fetch is younger than 3600 s, so this one is complete on return, with no frame
    // stepped. The file already says 2, yet activation gives 1.
    auto cached = sdk.FetchAsync(3600s);
    EXPECT_TRUE(cached.IsCompletedSuccessfully());
    sdk.ActivateAsync();
    EXPECT_EQ(sdk.GetValue("k").Long(), 1);

    auto fresh = sdk.FetchAsync(0s);
    Frames(1);
    sdk.ActivateAsync();
    EXPECT_EQ(sdk.GetValue("k").Long(), 2);
    // The request answered from the cache is listed too, each with its cache age in seconds.
    EXPECT_EQ(sdk.FetchRequests(), (std::vector<double>{0, 3600, 0}));
}

} // namespace
