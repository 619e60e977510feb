/*
 * Checks the delayed and repeated call routines by starting them on a host component and stepping
 * the clock in fixed frames. A started routine runs at once up to its first wait, so calls due at
 * time zero happen inside StartRoutine, before any frame. After that, each wait ends on the first
 * frame that reaches its time. The parameterized suites compare call times and the chosen clock,
 * and the remaining tests cover missing actions, endless repeats, frame waits and hosts that go
 * away.
 */
#include "studio/common/DelayCallMaster.h"
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using Kelu::Common::DelayCallMaster;
using namespace engine;

namespace {

struct Host : Behaviour {};

class DelayCallMasterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Steps of 0.25 s, which add up exactly, until `seconds` of real time have passed.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 4), 0.25f); }

    Host* host = nullptr;
};

// When each call came, in game seconds.
struct CallTimes {
    std::vector<float> at;
    std::vector<int> counters;
    // The returned function holds a pointer to this object, which must stay in place for as long
    // as the routine may call it.
    std::function<void(int)> Counted() {
        return [this](int counter) {
            at.push_back(Time::CurrentTime());
            counters.push_back(counter);
        };
    }
    std::function<void()> Plain() {
        return [this] { at.push_back(Time::CurrentTime()); };
    }
};

// A routine outlives its last call by one wait: with a rate of 1 and 3 calls, the calls come at 0,
// 1 and 2 and the end at 3.
struct RepeatCase {
    std::string name;
    float timeRate;
    int callTimes;
    std::vector<float> callsAt;
    float endsAt;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatCallTimes : public DelayCallMasterTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCallTimes, CallsFirstThenWaitsAndEndsOneWaitAfterTheLastCall) {
    const RepeatCase& c = GetParam();
    CallTimes calls;
    auto handle = host->StartRoutine(DelayCallMaster::RepeatCall(c.timeRate, c.callTimes, calls.Counted()));
    if (!c.callsAt.empty()) {
        EXPECT_EQ(calls.at.size(), 1u) << "the first call comes inside the start call";
    }
    // The margin keeps a small rounding error in the clock from adding a pass after the end. With
    // an end at 1.5, the checks run from 0 to 1.25; with an end at 0, the loop is skipped and the
    // routine must already be finished.
    while (Time::CurrentTime() < c.endsAt - 0.01f) {
        EXPECT_TRUE(handle.IsRunning()) << "at " << Time::CurrentTime();
        Run(0.25f);
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(calls.at, c.callsAt);
    std::vector<int> expectedCounters;
    for (size_t i = 0; i < c.callsAt.size(); ++i)
        expectedCounters.push_back(static_cast<int>(i));
    EXPECT_EQ(calls.counters, expectedCounters);
}

INSTANTIATE_TEST_SUITE_P(Timing, RepeatCallTimes,
                         ::testing::Values(RepeatCase{"ThreeCallsOneSecondApart", 1, 3, {0, 1, 2}, 3},
                                           RepeatCase{"NoCallsEndsAtOnce", 1, 0, {}, 0},
                                           // 0.6 s rounds up to the next 0.25 s frame: 0.75 s between calls.
                                           RepeatCase{"IntervalsRoundUpToFrames", 0.6f, 2, {0, 0.75f}, 1.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DelayCallMasterTest, AMissingActionStillWaitsAndRepeats) {
    // Calling an empty std::function throws, so the routine has to test for it first. The
    // written-out type also selects the overload, with or without a counter.
    auto counted = host->StartRoutine(DelayCallMaster::RepeatCall(1, 3, std::function<void(int)>{}));
    auto endless = host->StartRoutine(DelayCallMaster::RepeatCall(1, std::function<void()>{}));
    // The timing is the same as with an action: three waits of 1 s, so still running at 2.75 s and
    // finished at 3 s.
    Run(2.75f);
    EXPECT_TRUE(counted.IsRunning());
    Run(0.25f);
    EXPECT_FALSE(counted.IsRunning());
    EXPECT_TRUE(endless.IsRunning());
}

TEST_F(DelayCallMasterTest, EndlessRepeatsCallEveryIntervalAndCountUp) {
    CallTimes counted, plain;
    auto a = host->StartRoutine(DelayCallMaster::RepeatCall(1, counted.Counted()));
    auto b = host->StartRoutine(DelayCallMaster::RepeatCall(0.5f, plain.Plain()));
    Run(3);
    // Both ends count: 3 s at a rate of 1 gives four calls, the first of them at time zero.
    EXPECT_EQ(counted.counters, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(counted.at, (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(plain.at, (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3}));
    EXPECT_TRUE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
}

// On the game clock the expected time is the 2 s wait divided by the time scale, so 4 real seconds
// at half speed and never at zero. The real-time wait ignores the scale.
struct WaitCase {
    std::string name;
    bool realTime;
    float timeScale;
    // Real seconds after which the callback has come; negative: it never comes.
    float callsAfter;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitAndDoTimes : public DelayCallMasterTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitAndDoTimes, CallsOnceTheChosenClockHasCountedTheTime) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    int called = 0;
    host->StartRoutine(DelayCallMaster::WaitAndDoIE(
        2, [&called] { ++called; }, c.realTime));
    if (c.callsAfter < 0) {
        Run(10);
        EXPECT_EQ(called, 0);
        return;
    }
    // Stops one frame early. For a call due at 2 s, seven frames reach 1.75 s without it, and the
    // eighth brings it.
    Run(c.callsAfter - 0.25f);
    EXPECT_EQ(called, 0);
    Run(0.25f);
    EXPECT_EQ(called, 1);
    // Long enough for a second call to show up if the wait repeated itself.
    Run(5);
    EXPECT_EQ(called, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitAndDoTimes,
                         ::testing::Values(WaitCase{"GameTime", false, 1, 2},
                                           WaitCase{"GameTimeStopped", false, 0, -1},
                                           WaitCase{"GameTimeHalfSpeed", false, 0.5f, 4},
                                           WaitCase{"RealTimeWhileGameTimeStopped", true, 0, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DelayCallMasterTest, FrameWaitsCallInTheFrameTheyName) {
    std::vector<std::string> seen;
    const auto note = [&seen](std::string what) {
        return [&seen, what] { seen.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    };
    host->StartRoutine(DelayCallMaster::WaitForFrame(note("zero"), 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"zero@0"})) << "frame 0 calls inside the start call";
    host->StartRoutine(DelayCallMaster::WaitForFrame(note("one")));
    host->StartRoutine(DelayCallMaster::WaitForFrame(note("three"), 3));
    host->StartRoutine(DelayCallMaster::WaitForEndOfFrame(note("end")));
    EXPECT_EQ(seen.size(), 1u);
    Frames(3);
    // Without a number the wait is one frame. The end-of-frame call falls in frame 1 too, but
    // after the ordinary waits of that frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"zero@0", "one@1", "end@1", "three@3"}));
}

TEST_F(DelayCallMasterTest, NothingIsCalledOnceTheHostObjectIsGoneOrSwitchedOff) {
    CallTimes onDestroyed, onSwitchedOff;
    int waited = 0;
    host->StartRoutine(DelayCallMaster::WaitAndDoIE(1, [&waited] { ++waited; }));
    host->StartRoutine(DelayCallMaster::RepeatCall(1, 3, onDestroyed.Counted()));
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(DelayCallMaster::RepeatCall(1, onSwitchedOff.Counted()));
    // Half a second is before any 1 s wait is over, so the sole calls so far are the ones made
    // inside StartRoutine, with counter 0.
    Run(0.5f);
    Object::Destroy(host->GetGameObject());
    other->GetGameObject()->SetActive(false);
    // Enough time for the later calls to come due, yet neither the destroyed host nor the inactive
    // one runs its routines any further.
    Run(5);
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(onDestroyed.counters, std::vector<int>{0});
    EXPECT_EQ(onSwitchedOff.counters, std::vector<int>{0});
}

} // namespace
