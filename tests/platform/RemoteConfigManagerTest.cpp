#include "platform/analytics/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using engine::Debug;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::sdk::FetchFailureReason;
using engine::sdk::FetchScript;
using engine::sdk::FetchTaskEnd;
using engine::sdk::LastFetchStatus;
using engine::sdk::LocalRemoteConfig;
using platform::RemoteConfigManager;
using Variable = RemoteConfigManager::Variable;

// Copies the texts of one level in the order they were logged; the empty default prefix matches
// every entry. Two prefixes matter below: "RemoteConfig - " starts the listing of current values
// and "RemoteConfig: " starts a complaint about a fetched value, so the counts of the two never
// mix.
std::vector<std::string> Texts(LogLevel level, std::string_view prefix = "") {
    std::vector<std::string> out;
    for (const auto& e : Debug::Entries())
        if (e.level == level && e.text.starts_with(prefix)) out.push_back(e.text);
    return out;
}

// The base fixture supplies dataDir and Frames; this class adds the served file and the wait for
// the report.
class RemoteConfigManagerTest : public testsupport::EngineTest {
protected:
    // Replaces whatever was served before, because opening an ofstream this way truncates the
    // file. Call it before the store is initialized.
    void ServeJson(const std::string& json) {
        std::string path = (dataDir / "remote-config.json").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the service is pointed at the file.
        std::ofstream(path) << json;
        LocalRemoteConfig::Instance().SetServerFile(path);
    }

    // Initializes a fresh store and plays frames until its report, or a second, whichever is first.
    std::optional<bool> Fetch() {
        RemoteConfigManager* store = RemoteConfigManager::Instance();
        std::optional<bool> reported;
        // Assigned before Initialize so that no report can come ahead of its handler. It also
        // keeps the frame number, which FetchOutcomes compares with the end of the status line.
        store->OnFetchCompleted = [&](bool ok) {
            reported = ok;
            reportFrame = engine::Time::FrameCount();
        };
        store->Initialize();
        // Stops at the first report, so the frame count stays close to the moment of handling. The
        // slowest scripted success takes 0.5 seconds and fits within the 60 frames.
        for (int i = 0; i < 60 && !reported; ++i)
            Frames(1);
        // Three results are possible: true, false, or empty when no report came. Comparing with
        // true or false therefore also fails when the handler was never called.
        return reported;
    }

    // Holds -1 until a handler made by Fetch has run; each later report overwrites it.
    int reportFrame = -1;
};

TEST_F(RemoteConfigManagerTest,
       ASuccessfulFetchOfNothingNewKeepsTheDefaultsAndCopiesAllEighteenIntoPreferences) {
    // An empty object is a valid answer without any keys, so the fetch succeeds while every
    // variable keeps its default.
    ServeJson("{}");
    ASSERT_EQ(Fetch(), true);

    // Listed in registration order, because the loop below uses one index for this table, the
    // registered variables and the logged lines. A variable added or moved in the store needs the
    // same change here. Booleans print as True or False, whole floats without decimals (25), and
    // an empty string leaves the line ending in a space.
    const std::vector<std::pair<uint8_t, std::string>> expected = {
        {Variable::StringType, "RemoteConfig - bannerType: admob"},
        {Variable::BoolType, "RemoteConfig - reloadAdaptiveOnCloseAd: False"},
        {Variable::StringType, "RemoteConfig - admobAdaptiveBannerIdChain: "},
        {Variable::StringType, "RemoteConfig - admobCollapsibleBannerIdChain: "},
        {Variable::StringType, "RemoteConfig - admobAppOpenIdChain: "},
        {Variable::StringType, "RemoteConfig - admobInterIdChain: "},
        {Variable::StringType, "RemoteConfig - admobRewardIdChain: "},
        {Variable::FloatType, "RemoteConfig - admobChainReloadDelayed: 0.5"},
        {Variable::FloatType, "RemoteConfig - interstitialAd_StartDelay: 25"},
        {Variable::FloatType, "RemoteConfig - interstitialAd_Interval: 50"},
        {Variable::FloatType, "RemoteConfig - interstitialAd_Rewarded_Interval: 20"},
        {Variable::FloatType, "RemoteConfig - collapsibleBannerAd_Interval: 10"},
        {Variable::FloatType, "RemoteConfig - collapsibleBannerShowDelayTime: 0.3"},
        {Variable::FloatType, "RemoteConfig - collapsibleBannerShowDuration: 8"},
        {Variable::StringType, "RemoteConfig - admobNativeAdConfigs: "},
        {Variable::BoolType, "RemoteConfig - isClickItemOnRewardAds: True"},
        {Variable::FloatType, "RemoteConfig - isClickItemOnRewardAdsValue: 0.3"},
        {Variable::IntType, "RemoteConfig - showInterByChapter: 1"},
    };
    const auto& registered = RemoteConfigManager::Instance()->Variables();
    // Both sizes are asserted before the loop, since it indexes the two vectors by the length of
    // the table.
    ASSERT_EQ(registered.size(), expected.size());
    std::vector<std::string> warnings = Texts(LogLevel::Warning, "RemoteConfig - ");
    ASSERT_EQ(warnings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registered[i]->type, expected[i].first) << registered[i]->Key;
        EXPECT_EQ(warnings[i], expected[i].second);
        // Defaults are stored too, not just values that came from the server.
        EXPECT_TRUE(PlayerPrefs::HasKey(registered[i]->Key)) << registered[i]->Key;
    }

    EXPECT_EQ(PlayerPrefs::GetString("bannerType"), "admob");
    // Booleans are stored as the integers 0 and 1. The fallback of -1 tells a stored False apart
    // from a key that is absent.
    EXPECT_EQ(PlayerPrefs::GetInt("reloadAdaptiveOnCloseAd", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isClickItemOnRewardAds", -1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("interstitialAd_StartDelay"), 25.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("showInterByChapter"), 1);
    // Compares the whole list, so a second request would fail here as well as a different
    // argument.
    EXPECT_EQ(LocalRemoteConfig::Instance().FetchRequests(), std::vector<double>{0.0});
}

// One scripted fetch and what it must leave behind. The label doubles as the name of the case's
// data directory, so it must be unique and valid as a path.
struct OutcomeCase {
    const char* label;
    // Empty means that no file is served at all, which is how the offline case fails without a
    // script.
    std::optional<std::string> server;
    // Empty leaves the service to its own course; a script sets how the task ends, the status, the
    // failure reason and, if given, a delay in seconds.
    std::optional<FetchScript> script;
    // Both the argument the handler must receive and whether the served values must have been
    // taken over.
    bool reported;
    // Prefixes of the information lines after "Fetching data...", in order.
    std::vector<std::string> lines;
};

TEST_F(RemoteConfigManagerTest, FetchOutcomes) {
    // Both values differ from the defaults, admob and 1, so the checks after the fetch can tell
    // whether they were applied.
    const std::string server = R"({"bannerType": "applovin", "showInterByChapter": 4})";
    const std::vector<OutcomeCase> cases = {
        {"offline",
         std::nullopt,
         std::nullopt,
         false,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"success",
         server,
         std::nullopt,
         true,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}},
        {"throttled",
         server,
         FetchScript{FetchTaskEnd::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
         false,
         {"Fetch encountered an error.", "Fetch throttled until "}},
        {"error",
         server,
         FetchScript{FetchTaskEnd::Completed, LastFetchStatus::Failure, FetchFailureReason::Error},
         false,
         {"Fetch completed successfully!", "Fetch failed for unknown reason"}},
        {"other reason",
         server,
         FetchScript{FetchTaskEnd::Completed, LastFetchStatus::Failure, FetchFailureReason::Invalid},
         false,
         {"Fetch completed successfully!"}},
        {"pending",
         server,
         FetchScript{FetchTaskEnd::Completed, LastFetchStatus::Pending},
         false,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"canceled",
         server,
         FetchScript{FetchTaskEnd::Canceled, LastFetchStatus::Failure, FetchFailureReason::Error},
         false,
         {"Fetch canceled.", "Fetch failed for unknown reason"}},
        // The service's own account decides, not how the task ended.
        {"faulted but fetched",
         server,
         FetchScript{FetchTaskEnd::Faulted, LastFetchStatus::Success},
         true,
         {"Fetch encountered an error.", "Remote data loaded and ready (last fetch time "}},
        {"slow success",
         server,
         FetchScript{FetchTaskEnd::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid, 0.5},
         true,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the log, the variables and the service's setup of the previous case. Without it,
        // the applovin taken by "success" would still be there when "throttled" expects admob.
        engine::Engine::Reset();
        // Each case gets its own directory, so nothing saved on disk by a successful case is found
        // by a failing one.
        engine::Application::SetPersistentDataPath((dataDir / c.label).string());
        if (c.server) ServeJson(*c.server);
        if (c.script) LocalRemoteConfig::Instance().ScriptFetch(*c.script);

        // A failed fetch reports as well, with false; silence would give an empty optional and
        // fail here.
        ASSERT_EQ(Fetch(), c.reported);
        std::vector<std::string> info = Texts(LogLevel::Info);
        // The 2 stands for the fixed lines that come before the outcome, the configured line and
        // the fetching line. An exact size also rules out extra information lines.
        ASSERT_EQ(info.size(), c.lines.size() + 2);
        EXPECT_EQ(info[0], "RemoteConfig configured and ready!");
        EXPECT_EQ(info[1], "Fetching data...");
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(info[i + 2].starts_with(c.lines[i])) << info[i + 2];
        // Status lines end with the frame in which the fetch was handled.
        if (c.lines.size() > 1) {
            // The "other reason" case logs how the task ended but no status line, so it has just
            // one line and is left out of this check.
            EXPECT_TRUE(info.back().ends_with(engine::ToText(reportFrame))) << info.back();
        }

        EXPECT_EQ(std::string(RemoteConfigManager::bannerType), c.reported ? "applovin" : "admob");
        EXPECT_EQ(int(RemoteConfigManager::showInterByChapter), c.reported ? 4 : 1);
        // The served JSON has no such key, so the default holds whether or not the fetch
        // succeeded.
        EXPECT_FLOAT_EQ(RemoteConfigManager::isClickItemOnRewardAdsValue, 0.3f);
        // Preferences are written on success alone; after a failure not even the defaults are
        // copied.
        EXPECT_EQ(PlayerPrefs::HasKey("bannerType"), c.reported);
        EXPECT_EQ(Texts(LogLevel::Warning, "RemoteConfig - ").size(), c.reported ? 18u : 0u);
        EXPECT_TRUE(Texts(LogLevel::Error).empty());
    }
}

TEST_F(RemoteConfigManagerTest, FetchedNumbersAreNarrowedToTheVariablesTypes) {
    // Each number is chosen to be too large or too precise for the variable that receives it.
    ServeJson(R"({"showInterByChapter": 5000000000, "interstitialAd_Interval": 0.1234567890123456,
                  "admobChainReloadDelayed": 4294967297, "reloadAdaptiveOnCloseAd": true})");
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(int(RemoteConfigManager::showInterByChapter), 705032704); // 5000000000 - 2^32
    // The fetched double is rounded to the nearest float, so the expectation goes through the same
    // cast.
    EXPECT_EQ(float(RemoteConfigManager::interstitialAd_Interval), static_cast<float>(0.1234567890123456));
    // 4294967297 is 2^32 + 1. Passing through a 32-bit integer would turn it into 1; as a float it
    // is merely rounded, just as the literal here is.
    EXPECT_EQ(float(RemoteConfigManager::admobChainReloadDelayed), 4294967297.0f);
    EXPECT_TRUE(RemoteConfigManager::reloadAdaptiveOnCloseAd);
    // The preference holds the narrowed value, so the variable and its stored copy agree.
    EXPECT_EQ(PlayerPrefs::GetInt("showInterByChapter"), 705032704);

    // A reset puts the static variables back to their defaults, which keeps one test's fetched
    // values out of the next.
    engine::Engine::Reset();
    EXPECT_EQ(int(RemoteConfigManager::showInterByChapter), 1);
    EXPECT_FALSE(RemoteConfigManager::reloadAdaptiveOnCloseAd);
}

TEST_F(RemoteConfigManagerTest, AValueThatDoesNotConvertKeepsItsVariableAndTheRestAreTaken) {
    ServeJson(R"({"showInterByChapter": "many", "reloadAdaptiveOnCloseAd": "maybe",
                  "interstitialAd_Interval": "soon", "bannerType": "applovin", "collapsibleBannerAd_Interval": 12})");
    // Set to something other than the default of 1, so that keeping the current value can be told
    // apart from falling back to the default.
    RemoteConfigManager::showInterByChapter.Value = 3;
    ASSERT_EQ(Fetch(), true);

    EXPECT_EQ(int(RemoteConfigManager::showInterByChapter), 3);
    EXPECT_FALSE(RemoteConfigManager::reloadAdaptiveOnCloseAd);
    EXPECT_FLOAT_EQ(RemoteConfigManager::interstitialAd_Interval, 50.0f);
    EXPECT_EQ(std::string(RemoteConfigManager::bannerType), "applovin");
    // A JSON integer is accepted for a float variable.
    EXPECT_FLOAT_EQ(RemoteConfigManager::collapsibleBannerAd_Interval, 12.0f);
    // The kept value is what gets stored, not the rejected text.
    EXPECT_EQ(PlayerPrefs::GetInt("showInterByChapter"), 3);

    // One complaint for each of the three unusable values; the two good ones cause none.
    EXPECT_EQ(Texts(LogLevel::Warning, "RemoteConfig: ").size(), 3u);
    EXPECT_TRUE(Debug::Contains(
        LogLevel::Warning,
        "RemoteConfig: the fetched value \"many\" of showInterByChapter is not an integer; keeping 3"));
    // Rejected values do not shorten the listing: all 18 variables are still logged.
    EXPECT_EQ(Texts(LogLevel::Warning, "RemoteConfig - ").size(), 18u);
    EXPECT_TRUE(Texts(LogLevel::Error).empty());
}

TEST_F(RemoteConfigManagerTest, ANumberOutsideItsKeysMeaningfulRangeKeepsTheCurrentValue) {
    // Covers the ways a number can miss its range: not a number, infinite in either direction,
    // finite but beyond the largest float (1e300), negative, and a chance above 1. The delay of 0
    // sits on the lower limit and is valid. The last value is a number followed by a line break
    // and more text.
    ServeJson(R"({"interstitialAd_Interval": "nan", "interstitialAd_StartDelay": "inf",
                  "collapsibleBannerAd_Interval": 1e300, "collapsibleBannerShowDuration": -1,
                  "admobChainReloadDelayed": "-Infinity", "isClickItemOnRewardAdsValue": 1.5,
                  "collapsibleBannerShowDelayTime": 0, "interstitialAd_Rewarded_Interval": "1e30\n[Info] x"})");
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(float(RemoteConfigManager::interstitialAd_Interval), 50.0f);
    EXPECT_EQ(float(RemoteConfigManager::interstitialAd_StartDelay), 25.0f);
    EXPECT_EQ(float(RemoteConfigManager::collapsibleBannerAd_Interval), 10.0f);
    EXPECT_EQ(float(RemoteConfigManager::collapsibleBannerShowDuration), 8.0f);
    EXPECT_EQ(float(RemoteConfigManager::admobChainReloadDelayed), 0.5f);
    EXPECT_EQ(float(RemoteConfigManager::isClickItemOnRewardAdsValue), 0.3f);
    // Zero is accepted and replaces the default of 0.3.
    EXPECT_EQ(float(RemoteConfigManager::collapsibleBannerShowDelayTime), 0.0f);
    EXPECT_EQ(float(RemoteConfigManager::interstitialAd_Rewarded_Interval), 20.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("interstitialAd_Interval"), 50.0f);

    const auto warnings = Texts(LogLevel::Warning, "RemoteConfig: ");
    // Comparing the whole vector also proves that the accepted 0 gave no warning. The order is
    // that of registration, not of the JSON. The line break inside the last interval's text
    // appears as a backslash and n, so a fetched value cannot start a new log line.
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "RemoteConfig: the fetched value \"-Infinity\" of admobChainReloadDelayed is not a number of "
            "seconds, 0 or more; keeping 0.5",
            "RemoteConfig: the fetched value \"inf\" of interstitialAd_StartDelay is not a number of "
            "seconds, "
            "0 or more; keeping 25",
            "RemoteConfig: the fetched value \"nan\" of interstitialAd_Interval is not a number of seconds, "
            "0 "
            "or more; keeping 50",
            "RemoteConfig: the fetched value \"1e30\\n[Info] x\" of interstitialAd_Rewarded_Interval is not "
            "a "
            "number of seconds, 0 or more; keeping 20",
            "RemoteConfig: the fetched value \"1e+300\" of collapsibleBannerAd_Interval is not a number of "
            "seconds, 0 or more; keeping 10",
            "RemoteConfig: the fetched value \"-1\" of collapsibleBannerShowDuration is not a number of "
            "seconds, 0 or more; keeping 8",
            "RemoteConfig: the fetched value \"1.5\" of isClickItemOnRewardAdsValue is not a chance from 0 "
            "to 1; keeping 0.3"}));
}

TEST_F(RemoteConfigManagerTest, OnlyTheLastAssignedHandlerHearsTheReport) {
    ServeJson("{}");
    RemoteConfigManager* store = RemoteConfigManager::Instance();
    int first = 0, second = 0;
    // The handler is a single slot, so the second assignment replaces the first instead of adding
    // to it.
    store->OnFetchCompleted = [&](bool) { ++first; };
    store->OnFetchCompleted = [&](bool) { ++second; };
    store->Initialize();
    Frames(3);
    EXPECT_EQ(first, 0);
    // Exactly 1 shows that the report came, and came only once.
    EXPECT_EQ(second, 1);
}

TEST_F(RemoteConfigManagerTest, AFetchThatNeverEndsOrOutlivesTheStoreReportsNothing) {
    // The first script never finishes; the second would succeed after one second, by which time
    // the store is gone.
    for (FetchScript script :
         {FetchScript{FetchTaskEnd::Never},
          FetchScript{FetchTaskEnd::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid, 1.0}}) {
        engine::Engine::Reset();
        ServeJson(R"({"showInterByChapter": 9})");
        LocalRemoteConfig::Instance().ScriptFetch(script);
        RemoteConfigManager* store = RemoteConfigManager::Instance();
        bool reported = false;
        store->OnFetchCompleted = [&](bool) { reported = true; };
        store->Initialize();
        Frames(10);
        // Ten frames have passed by now, well short of the second script's one second, so both
        // fetches are still open when the object is destroyed.
        engine::Object::Destroy(store->GetGameObject());
        // Steps past the moment at which the second fetch ends.
        engine::Engine::StepSeconds(2.0);
        EXPECT_FALSE(reported);
        // The served 9 must not reach the static variable, although that variable still exists
        // after its store is gone.
        EXPECT_EQ(int(RemoteConfigManager::showInterByChapter), 1);
        EXPECT_TRUE(Texts(LogLevel::Error).empty());
    }
}

} // namespace
