/*
 * Checks AnalyticsManager by what reaches LocalAnalytics, the analytics backend it writes to, and
 * by what it logs. Initialize starts a dependency check whose result arrives in a later frame, so
 * the tests place their calls before or after that frame. The fixture hands out the manager either
 * untouched or already ready, and empties the log each time so that later log checks see just what
 * the test caused. A table of cases then runs through the typed operations and compares event
 * name, parameters and warnings.
 */
#include "platform/analytics/AnalyticsManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs its action once, in its first Update.
struct InFirstUpdate : engine::Behaviour {
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        // The action is moved out and the member cleared before the call, so the next Update finds
        // it empty and returns. The explicit null is needed because a moved-from std::function is
        // left in an unspecified state.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

using engine::Debug;
using engine::LogEntry;
using engine::LogLevel;
using engine::sdk::LocalAnalytics;
using engine::sdk::Parameter;
using platform::AnalyticsManager;

// Keeps the order and any duplicates of the warnings, so a case can compare the whole list;
// entries of other levels are ignored.
std::vector<std::string> Warnings(const std::vector<LogEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Warning) out.push_back(e.text);
    return out;
}

// LogEvent is left out because it returns whether the event was sent; the tests that use this
// helper call it separately and check that result.
void CallEveryOperation(AnalyticsManager& m) {
    m.SetUserId("device");
    m.SetUserProperty("k", "v");
    m.LogEventAdsRevenue("p", "u", "n", "f", 0.5, "USD");
    m.LogEventChapterStart(1, 1);
    m.LogEventChapterFinish(1, 1, 1);
    m.LogEventWorkStart(1);
    m.LogEventWorkFinish(1, 1);
    m.LogEventCurrencyGain(1, "coin", "r");
    m.LogEventCurrencyLose(1, "coin", "r");
    m.LogEventBtnClick("b", "s", "src");
    m.LogEventScreenShow("s", "src");
    m.LogEventPopUpShow("p", "src");
}

class AnalyticsManagerTest : public testsupport::EngineTest {
protected:
    // The instance is fetched before the log is emptied, so anything logged while it is created
    // does not count against the test.
    AnalyticsManager& Manager() {
        AnalyticsManager* m = AnalyticsManager::Instance();
        Debug::TakeNew();
        return *m;
    }
    // One frame is enough for the check to end. The log is emptied a second time because the start
    // itself may log, and the table test compares warnings exactly.
    AnalyticsManager& ReadyManager() {
        AnalyticsManager& m = Manager();
        m.Initialize();
        Frames(1);
        EXPECT_TRUE(m.IsReady());
        Debug::TakeNew();
        return m;
    }
    // This is the backend's live list, which grows with each event. A test that needs an earlier
    // state must keep the size, not the reference.
    static const std::vector<engine::sdk::RecordedEvent>& Sent() {
        return LocalAnalytics::Instance().Events();
    }
};

TEST_F(AnalyticsManagerTest, CallsBeforeTheCheckHasEndedAreDroppedSilently) {
    AnalyticsManager& m = Manager();
    m.Initialize();
    // No frame has run since Initialize, so the check is still pending here.
    CallEveryOperation(m);
    EXPECT_FALSE(m.LogEvent("impr_inter_home"));

    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(LocalAnalytics::Instance().UserId().empty());
    // The chapter and work operations log warnings when they send, so an empty log shows that a
    // call is dropped before it gets that far.
    EXPECT_TRUE(Debug::TakeNew().empty());

    // Nothing was queued: becoming ready sends none of it.
    Frames(1);
    EXPECT_TRUE(m.IsReady());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsManagerTest, ReadinessIsAnnouncedOnceToEveryHandler) {
    AnalyticsManager& m = Manager();
    int first = 0, second = 0;
    m.OnAnalyticsReady += [&] { ++first; };
    m.OnAnalyticsReady += [&] { ++second; };
    m.Initialize();
    EXPECT_FALSE(m.IsReady());

    // One frame would do to become ready; the extra frames would push the counts above 1 if the
    // announcement were repeated.
    Frames(3);
    EXPECT_TRUE(m.IsReady());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AnalyticsManagerTest, AFailedCheckLeavesTheLoggerSilentForTheLaunch) {
    // The failure is scripted before Initialize, so that the check started there ends with it.
    LocalAnalytics::Instance().ScriptDependencyStatus(engine::sdk::DependencyStatus::UnavailableMissing);
    AnalyticsManager& m = Manager();
    bool announced = false;
    m.OnAnalyticsReady += [&] { announced = true; };
    m.Initialize();
    Frames(3);

    EXPECT_FALSE(m.IsReady());
    EXPECT_FALSE(announced);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"));
    // These calls come after the check has ended, unlike those of the first test: a failed check
    // keeps dropping them just as a pending one does.
    CallEveryOperation(m);
    EXPECT_FALSE(m.LogEvent("impr_reward_shop"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsManagerTest, ACheckEndingAfterTheLoggerIsGoneDoesNothing) {
    AnalyticsManager& m = Manager();
    bool announced = false;
    m.OnAnalyticsReady += [&] { announced = true; };
    // The check ends at the next frame's drain; the logger is gone at the end of this frame.
    engine::GameObject::Create("Driver")->AddComponent<InFirstUpdate>()->action = [&m] {
        m.Initialize();
        engine::Object::Destroy(m.GetGameObject());
    };
    // The first frame runs the driver's action and the others give the check time to end. The
    // manager's object is destroyed by then, so m must not be used below.
    Frames(4);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, "Exception"));
}

// One row of the table: call performs a single operation, and the other fields are the event and
// the warnings it must cause. Parameters are compared as a whole list, so their order and value
// types count, which is why expected integers are written as int64_t.
struct EventCase {
    const char* label;
    std::function<void(AnalyticsManager&)> call;
    std::string name;
    std::vector<Parameter> parameters;
    std::vector<std::string> warnings;
};

TEST_F(AnalyticsManagerTest, EveryTypedOperationSendsItsEventWithNamedTypedParametersInOrder) {
    // The currency gain row uses the smallest 32-bit int, to show that the amount keeps its sign
    // and size when widened. It is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int.
    const std::vector<EventCase> cases = {
        {"revenue",
         [](AnalyticsManager& m) {
             // The network is passed before the format, but the event lists ad_format before
             // ad_network. The tiny value shows that revenue is not rounded on its way.
             m.LogEventAdsRevenue("inter_home", "unit-1", "NetA", "INTER", 0.000123456789, "USD");
         },
         "ad_paid",
         {{"position", "inter_home"},
          {"ad_unit", "unit-1"},
          {"ad_format", "INTER"},
          {"ad_network", "NetA"},
          {"currency", "USD"},
          {"value", 0.000123456789}},
         {}},
        {"chapter start",
         [](AnalyticsManager& m) { m.LogEventChapterStart(4, 9); },
         "chapter_start",
         {{"chapter", int64_t{4}}, {"play_count", int64_t{9}}},
         {"chapter4", "count9"}},
        {"chapter finish",
         [](AnalyticsManager& m) { m.LogEventChapterFinish(3, 2, 145); },
         "chapter_finish",
         {{"chapter", int64_t{3}}, {"play_count", int64_t{2}}, {"duration", int64_t{145}}},
         {"chapter3", "count2", "145"}},
        {"work start",
         [](AnalyticsManager& m) { m.LogEventWorkStart(5); },
         "work_start",
         {{"play_count", int64_t{5}}},
         {"work_count5"}},
        {"work finish",
         [](AnalyticsManager& m) { m.LogEventWorkFinish(6, 80); },
         "work_finish",
         {{"play_count", int64_t{6}}, {"duration", int64_t{80}}},
         {"work_finish_count6", "80"}},
        {"currency gain",
         [](AnalyticsManager& m) { m.LogEventCurrencyGain(-2147483647 - 1, "coin", "daily"); },
         "currency_gain",
         {{"amount", int64_t{-2147483647 - 1}}, {"name", "coin"}, {"reason", "daily"}},
         {}},
        {"currency lose",
         [](AnalyticsManager& m) { m.LogEventCurrencyLose(300, "coin", "buy_item"); },
         "currency_lose",
         {{"amount", int64_t{300}}, {"name", "coin"}, {"reason", "buy_item"}},
         {}},
        {"button",
         [](AnalyticsManager& m) { m.LogEventBtnClick("story", "lobby", "main"); },
         "btn_click",
         {{"name", "story"}, {"screen", "lobby"}, {"source", "main"}},
         {}},
        {"screen",
         [](AnalyticsManager& m) { m.LogEventScreenShow("wardrobe", "lobby"); },
         "screen_show",
         {{"name", "wardrobe"}, {"source", "lobby"}},
         {}},
        {"popup",
         [](AnalyticsManager& m) { m.LogEventPopUpShow("DailyReward", "start"); },
         "popup_show",
         {{"name", "DailyReward"}, {"source", "start"}},
         {}},
    };
    AnalyticsManager& m = ReadyManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        size_t before = Sent().size();
        c.call(m);
        // Exactly one new event is required, and the assertion ends the test before back() could
        // read an empty list or the event of the previous row.
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back().name, c.name);
        EXPECT_EQ(Sent().back().parameters, c.parameters);
        // Taking the entries also empties the log, so each row sees its own warnings alone.
        EXPECT_EQ(Warnings(Debug::TakeNew()), c.warnings);
    }
}

TEST_F(AnalyticsManagerTest, ImpressionEventsAndTheUserIdGoOutOnceReady) {
    AnalyticsManager& m = ReadyManager();
    EXPECT_TRUE(m.LogEvent("impr_inter_end_dressup_3"));
    // An assertion, not an expectation, because the next lines index the first event.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "impr_inter_end_dressup_3");
    EXPECT_TRUE(Sent()[0].parameters.empty());

    m.SetUserId("0123abcd");
    m.SetUserProperty("tier", "free");
    EXPECT_EQ(LocalAnalytics::Instance().UserId(), "0123abcd");
    EXPECT_EQ(LocalAnalytics::Instance().UserProperties().at("tier"), "free");
}

} // namespace
