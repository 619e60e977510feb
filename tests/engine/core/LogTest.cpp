/*
 * Checks how log text is formatted and how many lines the log holds. Lines are added by level,
 * stay readable through Entries, and are handed out once through TakeNew. Two separate limits trim
 * them, one for lines already taken and one for all lines, and both are process-wide settings that
 * a test must put back.
 */
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

class LogTest : public testsupport::EngineTest {};

TEST_F(LogTest, PlaceholdersTakeTheirArgumentsAndAnythingElseStaysAsWritten) {
    EXPECT_EQ(Debug::Format("Cannot spawn anim {0}", 3), "Cannot spawn anim 3");
    // Placeholders go by index, so they may come in any order and repeat.
    EXPECT_EQ(Debug::Format("{1}-{0}-{1}", "a", 2.5f), "2.5-a-2.5");
    // With two arguments, index 2 is out of range; the others are not a number, empty, or never
    // closed. Each is copied through unchanged.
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

// The log used to keep every line for the life of the process.
TEST_F(LogTest, ABoundedLogDropsOnlyLinesAlreadyShownAndShowsEveryLineOnce) {
    Debug::SetShownLinesKept(10);
    size_t shown = 0;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 7; ++i)
            Debug::LogWarning("every frame " + std::to_string(round * 7 + i));
        std::vector<LogEntry> taken = Debug::TakeNew();
        ASSERT_EQ(taken.size(), 7u);
        // shown is the number of lines taken so far, so in the fourth round the first line must be
        // number 21. A lost or repeated line would break the match.
        EXPECT_EQ(taken.front().text, "every frame " + std::to_string(shown));
        shown += taken.size();
        // Twice the limit of 10, which leaves room for new lines and for trimming in batches.
        EXPECT_LE(Debug::Entries().size(), 20u);
    }
    // Ten times the limit, yet none may be dropped, because none has been taken.
    for (int i = 0; i < 100; ++i)
        Debug::Log("not shown yet");
    EXPECT_EQ(Debug::TakeNew().size(), 100u);
    Debug::SetShownLinesKept(0);
}

// In the window played without a script nothing ever takes the log, so unshown lines grew too.
TEST_F(LogTest, ALogNothingReadsKeepsOnlyTheNewestLines) {
    // Unlike the limit in the test above, this one also drops lines that nobody has taken.
    Debug::SetLinesKept(10);
    for (int i = 0; i < 1000; ++i) {
        Debug::LogWarning("every frame " + std::to_string(i));
        // An ASSERT stops at the first breach instead of repeating the failure for the rest of the
        // thousand rounds.
        ASSERT_LE(Debug::Entries().size(), 20u);
    }
    EXPECT_EQ(Debug::Entries().back().text, "every frame 999");
    std::vector<LogEntry> taken = Debug::TakeNew();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().text, "every frame 999");
    Debug::SetLinesKept(0);
}
