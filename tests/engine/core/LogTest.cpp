#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

class LogTest : public testsupport::EngineTest {};

TEST_F(LogTest, PlaceholdersTakeTheirArgumentsAndAnythingElseStaysAsWritten) {
    EXPECT_EQ(Debug::Format("Cannot spawn anim {0}", 3), "Cannot spawn anim 3");
    EXPECT_EQ(Debug::Format("{1}-{0}-{1}", "a", 2.5f), "2.5-a-2.5");
    EXPECT_EQ(Debug::Format("{2} {x} {} {0", 1, 2), "{2} {x} {} {0");
    EXPECT_EQ(Debug::Format("RemoteConfig - {0}: {1}", "interstitialAd_Interval", 100000.0f),
              "RemoteConfig - interstitialAd_Interval: 100000");
    EXPECT_EQ(Debug::Format("{0} {1} {2}", true, false, -7LL), "True False -7");
}

TEST_F(LogTest, ACaptureKeepsEachLevelsExactTextsInOrder) {
    Debug::Log("first");
    Debug::LogWarning("careful");
    Debug::LogError("Failed to load asset at Items/Hair");
    Debug::Log("second");
    EXPECT_EQ(testsupport::Logged(LogLevel::Info), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(testsupport::Logged(LogLevel::Warning), std::vector<std::string>{"careful"});
    EXPECT_EQ(testsupport::Logged(LogLevel::Error),
              std::vector<std::string>{"Failed to load asset at Items/Hair"});
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Items/"), 1) << "Count and Contains match a part of the text";
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "first"));
}
