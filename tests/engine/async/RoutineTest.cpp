/*
 * Checks coroutines that run on a host component: when their waits end, and what stops them.
 * StartRoutine runs the first step inside the call, and later steps run within frames. WaitThen
 * notes the frame number on both sides of a wait, while Forever counts its steps, so a test can
 * tell in which frame a routine ran and whether it still runs. The fixture creates a fresh active
 * host for each test, since routines depend on the state of its object.
 */
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <vector>

using namespace engine;

namespace {
struct Host : Behaviour {};

// The vector is held by reference across the wait, so it must live until the routine has ended.
Routine WaitThen(std::vector<int>& frames, float seconds, bool real) {
    frames.push_back(Time::FrameCount());
    if (real)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    frames.push_back(Time::FrameCount());
}

// The first step runs at the start, so after n frames the count is n + 1. It never ends by itself
// and must be stopped from outside.
Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await WaitForNextFrame{};
    }
}
} // namespace

class RoutineTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

struct WaitCase {
    float seconds;
    float dt;
    bool real;
    float timeScale;
    int expectedFrame; // frame of the step after the wait
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.seconds << " s in steps of " << c.dt << (c.real ? " real" : " game") << " at scale "
        << c.timeScale;
}

// Joins the host fixture with the table of waits, so each row runs as a test of its own.
class RoutineWaitTable : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTable, ResumesInTheFirstFrameAtOrPastTheWait) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> frames;
    host->StartRoutine(WaitThen(frames, c.seconds, c.real));
    ASSERT_EQ(frames.size(), 1u); // first step inside the start call
    EXPECT_EQ(frames[0], 0);
    // The limit of 400 frames turns a wait that never ends into a failed check instead of a hang.
    for (int i = 0; i < 400 && frames.size() < 2; ++i)
        Frames(1, c.dt);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], c.expectedFrame);
}

// The expected frame is the wait divided by the scaled step, rounded up. In the last row 0.25 s at
// scale 0.5 gives 0.125 s of game time per frame, so 1 s takes 8 frames.
INSTANTIATE_TEST_SUITE_P(Timing, RoutineWaitTable,
                         ::testing::Values(WaitCase{0.0f, 0.1f, false, 1, 1},  // 0 s: next frame
                                           WaitCase{1.0f, 0.1f, false, 1, 10}, // exact multiple
                                           WaitCase{1.0f, 0.3f, false, 1, 4},  // rounded up: 1.2 s
                                           WaitCase{1.0f, 1.0f / 60, false, 1, 60},
                                           WaitCase{2.0f, 0.5f, true, 0, 4}, // real time runs at scale 0
                                           WaitCase{1.0f, 0.25f, false, 0.5f, 8}));

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZero) {
    Time::SetTimeScale(0);
    std::vector<int> frames;
    host->StartRoutine(WaitThen(frames, 0.5f, false));
    // 10 s of real time pass here, but none of it counts towards the wait: after the scale returns
    // to 1 the full 0.5 s is still due, which is 5 frames of 0.1 s.
    Frames(100, 0.1f);
    EXPECT_EQ(frames.size(), 1u);
    Time::SetTimeScale(1);
    Frames(5, 0.1f);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(RoutineTest, SwitchingTheHostObjectOffOrDestroyingItEndsTheRoutine) {
    int steps = 0;
    auto handle = host->StartRoutine(Forever(steps));
    Frames(2);
    // One step in the start call and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    host->SetEnabled(false); // only the component: goes on
    Frames(1);
    EXPECT_EQ(steps, 4);
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Switching the object back on does not revive the routine; whoever needs it has to start it
    // again.
    host->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 4);

    auto again = host->StartRoutine(Forever(steps));
    // The frame after this call lets the destruction take effect before the handle is checked.
    Object::Destroy(host->GetGameObject());
    Frames(1);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveHostLogsAndStartsNothing) {
    host->GetGameObject()->SetActive(false);
    int steps = 0;
    // The routine's body does not run at all, not even its first step, and the returned handle is
    // a stopped one.
    auto handle = host->StartRoutine(Forever(steps));
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, StopIsSafeOnStaleHandlesAndNeverStopsAnother) {
    int a = 0, b = 0;
    auto first = host->StartRoutine(Forever(a));
    host->StopRoutine(first);
    auto second = host->StartRoutine(Forever(b));
    // The first handle is stale by now. Each start gets its own id, so this cannot hit the second
    // routine.
    host->StopRoutine(first);
    host->StopRoutine(RoutineHandle{});
    Frames(1);
    EXPECT_TRUE(second.IsRunning());
    EXPECT_NE(first.Id(), second.Id());
    // Its start and one frame: the second routine went through both stray stops without missing a
    // step.
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, SelfStopFinishesTheCurrentStep) {
    std::vector<int> log;
    RoutineHandle self;
    // The handle is passed by reference because it gets its value only after StartRoutine returns.
    // The first wait puts off its use until then; a stop in the first step would still see the
    // empty handle.
    self = host->StartRoutine([](std::vector<int>& out, RoutineHandle& me, Host* h) -> Routine {
        co_await WaitForNextFrame{};
        h->StopRoutine(me);
        out.push_back(1);
        co_await WaitForNextFrame{};
        out.push_back(2);
    }(log, self, host));
    Frames(3);
    // The stop takes hold at the next wait: the push of 1 after it still runs, the push of 2 does
    // not.
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEndsForAnyReason) {
    int childSteps = 0;
    bool resumed = false;
    auto child = host->StartRoutine(Forever(childSteps));
    host->StartRoutine([](RoutineHandle other, bool& done) -> Routine {
        co_await other;
        done = true;
    }(child, resumed));
    Frames(2);
    EXPECT_FALSE(resumed);
    // The child would never finish by itself, so being stopped has to release the waiting routine
    // as well, or it would wait for ever.
    host->StopRoutine(child);
    Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<int> order;
    host->StartRoutine([](std::vector<int>& out) -> Routine {
        out.push_back(1);
        // The inner routine begins inside the outer one's step, so 1 and 2 are both there when
        // StartRoutine returns.
        co_await [](std::vector<int>& o) -> Routine {
            o.push_back(2);
            co_await WaitForSeconds{0.5f};
            o.push_back(3);
        }(out);
        out.push_back(4);
    }(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // 40 frames are about 0.67 s, enough for the inner wait of 0.5 s.
    Frames(40);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, EndOfFrameAndConditionWaits) {
    bool flag = false;
    std::vector<std::string> seen;
    host->StartRoutine([](std::vector<std::string>& out, bool& f) -> Routine {
        co_await WaitForEndOfFrame{};
        out.push_back("eof" + std::to_string(Time::FrameCount()));
        co_await WaitUntil{[&f] { return f; }};
        out.push_back("cond" + std::to_string(Time::FrameCount()));
    }(seen, flag));
    Frames(3);
    flag = true;
    Frames(1);
    // The routine starts before frame 1 and reaches its end. The flag is set after frame 3, so the
    // condition is first found true in frame 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"eof1", "cond4"}));
}

TEST_F(RoutineTest, ExceptionInAStepIsLoggedAndEndsOnlyThatRoutine) {
    int steps = 0;
    host->StartRoutine([]() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("bad step");
    }());
    // Started on the same host as the failing routine; its 3 steps show that the exception neither
    // stopped it nor cut the frame short.
    host->StartRoutine(Forever(steps));
    Frames(2);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "bad step"));
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, RewindIsNotSupported) {
    int steps = 0;
    Routine r = Forever(steps);
    // Reset is called on a routine that was never started, so the refusal does not depend on its
    // progress.
    EXPECT_THROW(r.Reset(), NotSupportedException);
}

TEST_F(RoutineTest, TimedRepeatFirstAfterItsDelayThenEveryInterval) {
    std::vector<int> frames;
    host->InvokeRepeating([&] { frames.push_back(Time::FrameCount()); }, 0.2f, 1.0f);
    Frames(25, 0.1f);
    // The delay of 0.2 s ends in frame 2, then every 1 s is 10 frames: 12 and 22. The next would
    // be 32, beyond the 25 frames run.
    EXPECT_EQ(frames, (std::vector<int>{2, 12, 22}));
    host->CancelInvoke();
    // These frames reach 45 and would have covered the calls at 32 and 42.
    Frames(20, 0.1f);
    EXPECT_EQ(frames.size(), 3u);
}
