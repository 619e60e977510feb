/*
 * Drives the Java bridge through JavaClass and JavaObject and checks the journal that JavaInterop
 * keeps of it. Finding a class, reading a static object, calling a method and releasing the handle
 * each add one entry, so the tests can check order and handle lifetime by index and count.
 */
#include "engine/sdk/interop/JavaInterop.h"
#include "support/EngineFixture.h"

#include <string>
#include <variant>

using namespace engine;
using namespace engine::sdk;

namespace {
constexpr const char* PluginClass = "org.dressup.ads.Plugin";
}

class JavaInteropTest : public testsupport::EngineTest {};

TEST_F(JavaInteropTest, EveryCallIsRecordedWithItsArgumentsAndTheHandleIsReleased) {
    JavaObject activity;
    {
        JavaClass player(JavaInterop::PlayerClassName);
        activity = player.GetStaticObject("currentActivity");
        EXPECT_TRUE(player.GetStaticObject("somethingElse").IsNull());
    }
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(activity.className, JavaInterop::ActivityClassName);
    {
        JavaClass plugin(PluginClass);
        plugin.CallStatic("createMrec", activity, "unit-7", 2.625f);
        plugin.CallStatic("setNativeAdVisible", activity, std::string("unit-8"), true);
        plugin.CallStatic("updateMrec", activity, 10, 20, 40, 30);
    }

    const auto& calls = JavaInterop::Calls();
    // The player block gives four entries, 0 to 3: find, two static reads, release. The plugin
    // block gives five, 4 to 8: find, three calls, release.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].kind, JavaCall::Kind::FindClass);
    EXPECT_EQ(calls[3].kind, JavaCall::Kind::Release);
    EXPECT_EQ(calls[3].className, JavaInterop::PlayerClassName);
    EXPECT_EQ(calls[8].kind, JavaCall::Kind::Release);
    EXPECT_EQ(calls[8].className, PluginClass);

    auto create = JavaInterop::CallsOf("createMrec");
    ASSERT_EQ(create.size(), 1u);
    ASSERT_EQ(create[0].args.size(), 3u);
    EXPECT_EQ(std::get<JavaObject>(create[0].args[0]), activity);
    EXPECT_EQ(std::get<std::string>(create[0].args[1]), "unit-7"); // a literal is a Java string
    EXPECT_EQ(std::get<float>(create[0].args[2]), 2.625f);
    EXPECT_EQ(std::get<bool>(JavaInterop::CallsOf("setNativeAdVisible")[0].args[2]), true);
    // The recorded arguments leave out the method name: index 0 is the activity, so 40 and 30 sit
    // at 3 and 4.
    auto update = JavaInterop::CallsOf("updateMrec")[0].args;
    EXPECT_EQ(std::get<int>(update[3]), 40);
    EXPECT_EQ(std::get<int>(update[4]), 30);
}

TEST_F(JavaInteropTest, AThrowingMethodThrowsToTheCallerAfterItIsRecordedAndTheHandleIsStillReleasedOnce) {
    JavaInterop::ThrowOn(PluginClass, "showMrec", "java.lang.IllegalStateException: no activity");
    try {
        // The handle lives inside the try block, so unwinding releases it before the catch body
        // runs. That makes four entries: find, hideMrec, showMrec, release.
        JavaClass plugin(PluginClass);
        plugin.CallStatic("hideMrec", JavaObject{});
        plugin.CallStatic("showMrec", JavaObject{});
        FAIL() << "showMrec should have thrown";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no activity");
    }
    const auto& calls = JavaInterop::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].member, "showMrec");
    EXPECT_EQ(calls[3].kind, JavaCall::Kind::Release);

    JavaClass plugin(PluginClass);
    plugin.Dispose();
    plugin.Dispose();
    // Two more entries than before, one find and one release: the second Dispose adds nothing.
    EXPECT_EQ(JavaInterop::Calls().size(), 6u);
}
