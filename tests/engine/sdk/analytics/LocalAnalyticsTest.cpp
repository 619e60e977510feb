/*
 * Checks the local analytics recorder, which keeps logged events in memory and also appends them
 * to a file as one JSON object per line. The tests log events through the shared instance, then
 * compare the in-memory list with the file, the text description and the list of new events. The
 * dependency check is asynchronous and ends when the engine next runs a frame. The wall clock can
 * be fixed for exact timestamps and is released after each test.
 */
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using engine::sdk::DependencyStatus;
using engine::sdk::LocalAnalytics;
using engine::sdk::Parameter;

class LocalAnalyticsTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The fixed time is static state; without the reset, later tests in the process would keep
        // reading it.
        engine::WallClock::Reset();
        EngineTest::TearDown();
    }
    // Parses the file line by line. A missing file gives an empty list, while a malformed line
    // makes parse throw and so fails the calling test.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        auto text = engine::Files::ReadAllText((dataDir / LocalAnalytics::FileName).string());
        if (!text) return lines;
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(LocalAnalyticsTest, EventsReachTheFileAndTheRecorderWithTheirTypesAndOrder) {
    // 4005 milliseconds after 15:00 is 15:00:04.005, which checks that the seconds carry over and
    // the milliseconds keep their leading zeros.
    engine::WallClock::SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} +
                                 std::chrono::hours{15} + std::chrono::milliseconds{4005});
    LocalAnalytics& sdk = LocalAnalytics::Instance();
    sdk.LogEvent("impr_inter_home");
    // The keys are deliberately out of alphabetical order, so sorting them would show. The values
    // cover a string, an integer, a whole double and a very small one.
    sdk.LogEvent("mixed", {{"zeta", "text"}, {"alpha", int64_t{-5}}, {"whole", 2.0}, {"tiny", 1e-7}});

    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(
        sdk.Events()[1].parameters,
        (std::vector<Parameter>{{"zeta", "text"}, {"alpha", int64_t{-5}}, {"whole", 2.0}, {"tiny", 1e-7}}));

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "2026-12-27T15:00:04.005Z");
    EXPECT_EQ(lines[0]["name"], "impr_inter_home");
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());
    const auto& params = lines[1]["params"];
    EXPECT_TRUE(params["zeta"].is_string());
    EXPECT_TRUE(params["alpha"].is_number_integer());
    // 2.0 has to be written with its decimal point; as a bare 2 it would be read back as an
    // integer and the type would be lost.
    EXPECT_TRUE(params["whole"].is_number_float());
    EXPECT_EQ(params["tiny"].get<double>(), 1e-7);
    // nlohmann::json sorts keys when it reads, so the order is checked on the raw text.
    auto raw = engine::Files::ReadAllText((dataDir / LocalAnalytics::FileName).string());
    ASSERT_TRUE(raw);
    EXPECT_NE(raw->find(R"("params":{"zeta":"text","alpha":-5,"whole":2.0,"tiny":1e-07})"), std::string::npos)
        << *raw;

    EXPECT_EQ(LocalAnalytics::Describe(sdk.Events()[0]), "impr_inter_home");
    EXPECT_EQ(LocalAnalytics::Describe(sdk.Events()[1]),
              R"(mixed {"zeta":"text","alpha":-5,"whole":2.0,"tiny":1e-07})");
}

TEST_F(LocalAnalyticsTest, TakeNewEventsGivesOnlyWhatCameSinceTheLastCall) {
    LocalAnalytics& sdk = LocalAnalytics::Instance();
    sdk.LogEvent("a");
    EXPECT_EQ(sdk.TakeNewEvents().size(), 1u);
    EXPECT_TRUE(sdk.TakeNewEvents().empty());
    sdk.LogEvent("b");
    sdk.LogEvent("c");
    // The empty take above leaves nothing behind, so b and c come together, in logging order and
    // without a.
    auto fresh = sdk.TakeNewEvents();
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].name, "b");
    EXPECT_EQ(fresh[1].name, "c");
}

TEST_F(LocalAnalyticsTest, TheDependencyCheckEndsAtTheNextDrainWithTheScriptedStatus) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableUpdating}) {
        LocalAnalytics::Instance().ScriptDependencyStatus(status);
        auto check = LocalAnalytics::Instance().CheckAndFixDependenciesAsync();
        // The status is already scripted, yet the task must stay pending until a frame has run;
        // finishing at once would hide callers that do not wait.
        EXPECT_FALSE(check.IsDone());
        Frames(1);
        ASSERT_TRUE(check.IsCompletedSuccessfully());
        EXPECT_EQ(check.Result(), status);
    }
}

TEST_F(LocalAnalyticsTest, ResetForgetsEventsUserAndScript) {
    LocalAnalytics& sdk = LocalAnalytics::Instance();
    sdk.ScriptDependencyStatus(DependencyStatus::UnavailableOther);
    sdk.SetUserId("u");
    sdk.LogEvent("a");
    // The script set above is UnavailableOther, so the Available result at the end shows that the
    // reset cleared it along with the events and the user id.
    engine::Engine::Reset();
    EXPECT_TRUE(sdk.Events().empty());
    EXPECT_TRUE(sdk.UserId().empty());
    auto check = sdk.CheckAndFixDependenciesAsync();
    // Runs the frame that completes the check; its result must not be read before this.
    engine::Engine::Step();
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
}

} // namespace
