/*
 * Follows single tweens through their whole life: start, loops, delay, pause, completion, killing
 * and the death of their target. Most tests tween the fixture's value with FloatTo, step frames of
 * known length and compare value and log with numbers worked out by hand. Note stamps events with
 * the frame count, so a callback that comes a frame early or late shows up. Routines and tasks
 * awaiting a tween are checked the same way, by the frame in which they resume.
 */
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Host : Behaviour {};

class TweenTest : public testsupport::EngineTest {
protected:
    float value = 0;
    std::vector<std::string> log;

    // The ease is linear so that expected values follow from simple proportion. The accessors
    // capture the fixture, and tweens made here share the same value.
    Tweener<float> FloatTo(float to, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
};

Routine AwaitTween(Tween t, std::vector<int>& frames) {
    co_await t;
    // Reached when the wait is over, whether the tween completed or was killed; the stored frame
    // tells when.
    frames.push_back(Time::FrameCount());
}

Task<> AwaitTweenTask(Tween t, std::vector<int>& frames) {
    co_await t;
    frames.push_back(Time::FrameCount());
}

} // namespace

TEST_F(TweenTest, ReadsTheStartAtTheFirstStepAndEndsOnTime) {
    auto t = FloatTo(10, 1).OnComplete(Note("complete"));
    value = 4; // changed after the call: the tween starts from here
    Frames(5, 0.1f);
    // Halfway from 4, not from 0, to 10.
    EXPECT_NEAR(value, 7, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete@10"}));
    EXPECT_FALSE(t.IsActive());
    // A completed tween is dropped by default; SetAutoKill(false) in a later test changes that.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextTweenStepNeverInsideTheCall) {
    auto t = FloatTo(3, 0).OnComplete(Note("done"));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));

    // Made during a frame's update phase: completes in that same frame's tween phase.
    struct Maker : Behaviour {
        std::function<void()> make;
        void Update() override {
            // The exchange empties make before running it, so the tween is made in one update and
            // not again in the next.
            if (make) std::exchange(make, nullptr)();
        }
    };
    auto* maker = GameObject::Create("Maker")->AddComponent<Maker>();
    maker->make = [&] { FloatTo(8, 0).OnComplete(Note("inFrame")); };
    Frames(2);
    // Frame 1 went to the first tween, so this one was made and completed in frame 2; waiting for
    // the next step would log @3.
    EXPECT_EQ(log.back(), "inFrame@2");
}

TEST_F(TweenTest, TweenMadeInAFrameCountsTimeFromThatFrame) {
    // A half-second tween made by a callback at 0.2 s ends at 0.7 s, not one frame early.
    Tweens::DelayedCall(
        0.2f, [&] { FloatTo(1, 0.5f).OnComplete(Note("second")); }, false);
    Frames(20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"second@7"}));
}

TEST_F(TweenTest, LaterTweenOnTheSameValueWins) {
    FloatTo(10, 1);
    FloatTo(-10, 1);
    Frames(5, 0.1f);
    // The second read its start (1) after the first had written its first step.
    EXPECT_NEAR(value, 1 + (-10 - 1) * 0.5f, 1e-4);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(value, -10);
}

struct LoopCase {
    int loops;
    LoopType type;
    float end;           // value when done
    int doneFrame;       // with 0.1 s frames and 0.3 s plays
    float valueAtFrame4; // 0.4 s: into the second play
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << " loops of type " << static_cast<int>(c.type);
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EachLoopTypeEndsWhereItShould) {
    const LoopCase& c = GetParam();
    int steps = 0;
    auto t =
        FloatTo(3, 0.3f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete(Note("done"));
    Frames(4, 0.1f);
    // At 0.4 s one play is over and the second is a third through, a distance of 1. Restart stands
    // at 1, Yoyo has come back from 3 to 2, and Incremental has gone on from 3 to 4.
    EXPECT_NEAR(value, c.valueAtFrame4, 1e-3);
    Frames(40, 0.1f);
    EXPECT_NEAR(value, c.end, 1e-3);
    // The last play counts as a step too, along with the completion.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(log, (std::vector<std::string>{"done@" + std::to_string(c.doneFrame)}));
}

// A play takes three frames, so the done frame is three times the loops. 0.1 and 0.3 have no exact
// binary form, so the ten-loop case also checks that rounding does not shift the end by a frame.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 3, 9, 1},
                                           LoopCase{2, LoopType::Yoyo, 0, 6, 2}, // there and back
                                           LoopCase{3, LoopType::Yoyo, 3, 9, 2},
                                           LoopCase{3, LoopType::Incremental, 9, 9, 4},
                                           LoopCase{10, LoopType::Restart, 3, 30, 1})); // 10 x 0.3 s = 3 s

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int steps = 0;
    auto t = FloatTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Frames(100, 0.1f);
    // 100 frames of 0.1 s are 10 s, which holds twenty plays of 0.5 s.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no total length and reports -1.
    EXPECT_EQ(t.Duration(), -1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayRelativeSpeedBasedAndFrom) {
    value = 2;
    // Relative makes the 3 a distance, from 2 to 5. The delay and the play take 1.5 s together,
    // which the fifteen frames cover.
    FloatTo(3, 1).SetRelative().SetDelay(0.5f);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(value, 2);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(value, 5);

    auto speed = FloatTo(9, 2).SetSpeedBased(); // 4 units at 2 per second
    // The length depends on the start value, which is read at the first step, so Duration is
    // checked after a frame.
    Frames(1, 0.1f);
    EXPECT_NEAR(speed.Duration(), 2, 1e-5);

    float other = 0;
    Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1).From(5);
    EXPECT_EQ(other, 5); // written at once
}

TEST_F(TweenTest, KillAndCompleteCallTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        std::vector<std::string> expected;
        float value;
    };
    std::vector<Case> cases = {
        {"kill", [](Tween& t) { t.Kill(); }, {"kill"}, 5},
        {"kill completing", [](Tween& t) { t.Kill(true); }, {"complete", "kill"}, 10},
        {"complete", [](Tween& t) { t.Complete(); }, {"complete", "kill"}, 10},
        {"kill by target", [](Tween&) {}, {"kill"}, 5},
    };
    auto* target = GameObject::Create("Target");
    for (auto& c : cases) {
        std::vector<std::string> calls;
        value = 0;
        Tween t =
            FloatTo(10, 1).SetTarget(target).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
                calls.push_back("kill");
            });
        // Half of the 1 s tween has passed, so a plain kill leaves 5 while the completing ways
        // jump to 10.
        Frames(5, 0.1f);
        if (std::string(c.name) == "kill by target")
            EXPECT_EQ(Tweens::Kill(target), 1);
        else
            c.act(t);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_NEAR(value, c.value, 1e-4) << c.name;
        // Controls on an ended or empty handle do nothing.
        t.Kill(true);
        t.Complete();
        Tween().Kill();
        Frames(2);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(TweenTest, PauseHoldsTheTweenAndRestartRewinds) {
    auto t = FloatTo(10, 1);
    Frames(3, 0.1f);
    t.Pause();
    Frames(5, 0.1f);
    // The five paused frames are not made up later: two more after Play give 5, not 10.
    EXPECT_NEAR(value, 3, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(2, 0.1f);
    EXPECT_NEAR(value, 5, 1e-4);
    t.Restart();
    // Restart writes the start value inside the call, and the full second then runs again.
    EXPECT_FLOAT_EQ(value, 0);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, NoAutoKillStaysAtTheEndUntilKilled) {
    auto t = FloatTo(1, 0.2f).SetAutoKill(false);
    Frames(5, 0.1f);
    EXPECT_TRUE(t.IsActive());
    // The tween is finished but still active, which lets Restart play the same handle again.
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsDone());
    t.Restart();
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, SafeModeStopsQuietlyWhenTargetOrLinkDies) {
    for (bool viaLink : {false, true}) {
        log.clear();
        auto* go = GameObject::Create("Doomed");
        float v = 0;
        auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1)
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
        if (viaLink)
            t.SetLink(go);
        else
            t.SetTarget(go);
        std::vector<int> frames;
        auto* host = GameObject::Create("Host")->AddComponent<Host>();
        host->StartRoutine(AwaitTween(t, frames));
        Frames(3, 0.1f);
        Object::Destroy(go);
        Frames(1, 0.1f);
        // Read one frame after Destroy, so a last write up to that point is allowed but none after
        // it.
        float frozen = v;
        Frames(10, 0.1f);
        EXPECT_EQ(v, frozen);
        EXPECT_FALSE(t.IsActive());
        // Losing the target or link is neither a completion nor a kill by the caller, so neither
        // callback runs.
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(frames.size(), 1u) << "a waiting routine must not hang";
        EXPECT_TRUE(Debug::Entries().empty());
    }
}

TEST_F(TweenTest, KillByTargetOfADeadTargetNeverWritesToIt) {
    auto* go = GameObject::Create("Doomed");
    bool wrote = false;
    Tweens::To<float>([] { return 0.0f; }, [&](float) { wrote = true; }, 1, 1).SetTarget(go);
    Object::Destroy(go);
    Frames(1);
    // Cleared after the frame, so the check sees just what KillAll(true) does; completing a live
    // tween would write its end value.
    wrote = false;
    Tweens::KillAll(true);
    EXPECT_FALSE(wrote);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
    Time::SetTimeScale(0);
    float game = 0, real = 0;
    bool called = false;
    Tweens::To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
    Tweens::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetRealTime();
    // Delayed calls run on real time by default, so this one fires at time scale 0. The next, on
    // game time, would set game to -1 if it fired.
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    Tweens::DelayedCall(
        0.3f, [&] { game = -1; }, false);
    Frames(6, 0.1f);
    EXPECT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 1);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, RoutinesAndTasksWaitForCompletionOrKill) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<int> completed, killed, task;
    auto a = FloatTo(1, 0.3f);
    auto b = FloatTo(1, 1);
    host->StartRoutine(AwaitTween(a, completed));
    host->StartRoutine(AwaitTween(b, killed));
    Task<> waiting = AwaitTweenTask(a, task);
    Frames(2, 0.1f);
    // b is killed between frames 2 and 3, so its routine resumes in frame 3. a completes in frame
    // 3, after the routines have run, so its waiter resumes in frame 4.
    b.Kill();
    Frames(4, 0.1f);
    // Routines resume in their own lane, which has run by the time tweens complete: the next frame.
    EXPECT_EQ(completed, (std::vector<int>{4}));
    EXPECT_EQ(killed, (std::vector<int>{3}));
    EXPECT_TRUE(waiting.IsDone());
    // Awaiting an ended handle goes straight on.
    std::vector<int> again;
    host->StartRoutine(AwaitTween(a, again));
    // No frame is stepped here: StartRoutine itself runs the body to its end.
    EXPECT_EQ(again.size(), 1u);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto* go = GameObject::Create("Panel");
    FloatTo(1, 0.1f).SetTarget(go).OnComplete([] { throw std::runtime_error("boom"); });
    auto other = FloatTo(1, 0.5f);
    Frames(2, 0.1f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'Panel'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(other.IsPlaying());

    Tweens::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1, 1);
    Frames(1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "setter"));
    // The one left is other: a tween whose setter throws is ended instead of throwing again each
    // frame.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, VirtualValuesAndIntegers) {
    std::vector<float> seen;
    Tweens::Virtual<float>(10, 20, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Tweens::Virtual<float>(0, 1, 0.2f, nullptr); // no callback: skipped
    Frames(3, 0.1f);
    // 0.2 s gives two steps, at 15 and 20. The third frame adds nothing, and the tween without a
    // callback has not disturbed this one.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 15, 1e-4);
    EXPECT_FLOAT_EQ(seen[1], 20);

    int count = 0;
    Tweens::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    Frames(3, 0.1f);
    // 0.3 s of a linear 1 s tween to 10 is 3.
    EXPECT_EQ(count, 3);
}

TEST_F(TweenTest, DelayedCallsAreKillableAndBindable) {
    auto* owner = GameObject::Create("Owner");
    int calls = 0;
    auto killed = Tweens::DelayedCall(0.2f, [&] { ++calls; });
    Tweens::DelayedCall(0.2f, [&] { ++calls; }).SetLink(owner);
    // It adds 10 rather than 1, so the total tells it apart from the killed and the linked call:
    // 10 means that it alone ran.
    Tweens::DelayedCall(0.2f, [&] { calls += 10; });
    killed.Kill();
    Object::Destroy(owner);
    Frames(5, 0.1f);
    EXPECT_EQ(calls, 10);
}
