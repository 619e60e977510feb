// The bridge to the native plug-in: what it sends and what it makes of the plug-in's messages.
#include "platform/ads/plugin/ApplovinMaxUtils.h"

#include "engine/core/Engine.h"
#include "engine/sdk/interop/EngineMessages.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::sdk::EngineMessages;
using engine::sdk::JavaArg;
using engine::sdk::JavaInterop;
using platform::ApplovinMaxUtils;

class PluginBridgeTest : public testsupport::EngineTest {
protected:
    // Delivers a message the way the plug-in does, by object and method name. The frame afterwards
    // lets the engine hand it to the bridge.
    void Send(const std::string& method, const std::string& payload) {
        EngineMessages::Send(ApplovinMaxUtils::ObjectName, method, payload);
        Frames();
    }
    // The arguments of the last call of a plug-in method, after the activity.
    static std::vector<JavaArg> LastArgs(const std::string& method) {
        auto calls = JavaInterop::CallsOf(method);
        if (calls.empty()) return {};
        auto args = calls.back().args;
        // The first argument of a plug-in call is the activity, so it is removed from this copy of
        // the arguments; a method that was never called gives an empty list before this point.
        args.erase(args.begin());
        return args;
    }
};

TEST_F(PluginBridgeTest, CoordinatesGoOutAsWholeNumbersInThePluginsOrder) {
    ApplovinMaxUtils::UpdateMrec(10.9f, 20.9f, 30.9f, 40.9f);
    // Fractions are cut off, not rounded: 10.9 becomes 10. The last two arguments arrive swapped,
    // 40 before 30.
    EXPECT_EQ(LastArgs("updateMrec"), (std::vector<JavaArg>{10, 20, 40, 30}));
    ApplovinMaxUtils::UpdateNative("unit", 1.5f, 2.5f, 3.5f, 4.5f);
    // Here it is the first two coordinates that swap, 2 before 1, while 3 and 4 keep their order.
    EXPECT_EQ(LastArgs("updateNativeAdPosition"), (std::vector<JavaArg>{std::string("unit"), 2, 1, 3, 4}));
    auto calls = JavaInterop::CallsOf("updateMrec");
    ASSERT_EQ(calls.size(), 1u);
    // Checks the activity argument that LastArgs strips off.
    EXPECT_EQ(std::get<engine::sdk::JavaObject>(calls[0].args[0]).className, JavaInterop::ActivityClassName);
}

TEST_F(PluginBridgeTest, PaidMessagesAreReadLocaleFreeAndMalformedOnesDropped) {
    // The messages are addressed to an object by name, so the bridge must exist before the first
    // one is sent.
    ApplovinMaxUtils::Initiate();
    std::vector<std::tuple<double, std::string, std::string>> paid;
    ApplovinMaxUtils::OnMrecPaid.Add(
        [&](double v, const std::string& a, const std::string& b) { paid.emplace_back(v, a, b); });
    Send("NotifyMrecPaid", "0.0012|network|unit");
    // A decimal comma makes the number malformed, and the next message has two parts where three
    // are needed. Each is dropped with an error and does not reach the handler.
    Send("NotifyMrecPaid", "0,0012|network|unit");
    Send("NotifyMrecPaid", "0.5|too few");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], std::make_tuple(0.0012, std::string("network"), std::string("unit")));
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, "NotifyMrecPaid dropped"), 2);

    Send("NotifyMrecLoaded", "");
    EXPECT_TRUE(ApplovinMaxUtils::mrecLoaded);
}

TEST_F(PluginBridgeTest, FailedNativeLoadsBackOffPerUnitUntilOneLoads) {
    auto* bridge = ApplovinMaxUtils::Initiate();
    auto createdCount = [] { return JavaInterop::CallsOf("createNativeAd").size(); };
    // Each failure takes one frame, far less than the shortest delay, so all three reloads are
    // waiting at the same time.
    for (int i = 0; i < 3; ++i)
        Send("NotifyNativeLoadFailed", "native-unit");
    EXPECT_EQ(bridge->retryAttemps.at("native-unit"), 3);
    // Delays of 2, 2 and 4 s, all counted from the failures.
    engine::Engine::StepSeconds(2.1);
    // After 2.1 s the two reloads with a delay of 2 s have run; the third follows once 4 s have
    // passed.
    EXPECT_EQ(createdCount(), 2u);
    engine::Engine::StepSeconds(2);
    EXPECT_EQ(createdCount(), 3u);
    Send("NotifyNativeLoaded", "native-unit|info");
    // A successful load sets the unit's count back to 0 but keeps its entry. The unit is the part
    // of the payload before the bar.
    EXPECT_EQ(bridge->retryAttemps.at("native-unit"), 0);
    // Of the three failures, just the last one leads to a delay of 4 s, so this warning appears
    // once.
    EXPECT_EQ(
        engine::Debug::Count(engine::LogLevel::Warning, "native ad load failed: native-unit, reload in: 4"),
        1);
}

} // namespace
