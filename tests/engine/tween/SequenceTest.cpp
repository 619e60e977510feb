/*
 * Builds sequences out of small tweens, callbacks and gaps, and checks when each element runs.
 * Part makes a tween on its own named value, and Note writes events stamped with the engine time,
 * so one list shows both order and timing. The tests step frames by hand, mostly 0.1 s each, and
 * compare values and events with the expected timeline, including loops, early completion, killing
 * and tweens that may not be added.
 */
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public testsupport::EngineTest {
protected:
    std::map<std::string, float> values;
    std::vector<std::string> events;

    // A linear tween of its own value from 0 to 1 that notes when it starts and completes.
    Tween Part(const std::string& name, float duration) {
        values[name] = 0;
        return Tweens::To<float>([this, name] { return values[name]; },
                                 [this, name](float v) { values[name] = v; }, 1, duration)
            .SetEase(Ease::Linear)
            .OnStart(Note(name + " start"))
            .OnComplete(Note(name + " end"));
    }
    std::function<void()> Note(std::string what) {
        return [this, what] {
            // The stamp is in tenths of a second, and rounding hides small errors in the summed
            // frame times: 0.5 s is written as @5.
            events.push_back(what + "@" +
                             std::to_string(static_cast<int>(std::lround(Time::CurrentTime() * 10))));
        };
    }
};

} // namespace

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksKeepTheirPlaces) {
    Sequence s = Tweens::MakeSequence();
    s.Append(Part("a", 0.5f))
        .Join(Part("b", 0.3f))   // with a, at 0
        .Append(Part("c", 0.2f)) // after the longest: 0.5
        .Insert(0.1f, Part("d", 0.2f))
        .AppendInterval(0.3f)
        .AppendCallback(Note("callback")) // 1.0
        .OnComplete(Note("sequence end"));
    // 0.5 for a, 0.2 for c and a gap of 0.3. b and d lie within that span and add nothing, and the
    // callback takes no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(12, 0.1f);
    // The timeline's first step is at 0.1 s, where d begins too.
    std::vector<std::string> expected = {"a start@1",   "b start@1",      "d start@1", "b end@3",
                                         "d end@3",     "a end@5",        "c start@5", "c end@7",
                                         "callback@10", "sequence end@10"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependShiftsEverythingAndElementsStartFromTheirOwnStartValues) {
    values["x"] = 0;
    auto get = [this] { return values["x"]; };
    auto set = [this](float v) { values["x"] = v; };
    Sequence s = Tweens::MakeSequence();
    s.Append(Tweens::To<float>(get, set, 10, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::To<float>(get, set, 4, 0.2f).SetEase(Ease::Linear)) // from 10, read when it begins
        .Prepend(Part("first", 0.2f));
    Frames(3, 0.1f);
    // The prepended part moves the first x tween to 0.2 to 0.4 s, so at 0.3 s it is halfway to 10.
    // The second runs from 10 to 4 and is halfway, at 7, at 0.5 s.
    EXPECT_NEAR(values["x"], 5, 1e-4);
    Frames(2, 0.1f);
    EXPECT_NEAR(values["x"], 7, 1e-4);
    EXPECT_EQ(events.front(), "first start@1");
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndYoyoPlaysItBackwards) {
    int callbacks = 0;
    Sequence restart = Tweens::MakeSequence();
    restart.Append(Part("r", 0.2f)).AppendCallback([&] { ++callbacks; }).SetLoops(3);
    Sequence yoyo = Tweens::MakeSequence();
    yoyo.Append(Part("y", 0.2f)).SetLoops(2, LoopType::Yoyo);
    Frames(3, 0.1f); // 0.3 s: r into its second play, y on its way back
    EXPECT_NEAR(values["r"], 0.5f, 1e-4);
    EXPECT_NEAR(values["y"], 0.5f, 1e-4);
    Frames(10, 0.1f);
    // The callback sits at the end of each play, so three plays run it three times. Two yoyo plays
    // go there and back, which leaves y at 0.
    EXPECT_EQ(callbacks, 3);
    EXPECT_FLOAT_EQ(values["r"], 1);
    EXPECT_FLOAT_EQ(values["y"], 0);
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsTweensWithoutTheirCallbacks) {
    Sequence s = Tweens::MakeSequence();
    Tween inner = Part("a", 1);
    s.Append(inner).OnKill(Note("sequence kill"));
    Frames(3, 0.1f);
    inner.Kill(); // a tween inside a sequence goes with the sequence
    EXPECT_TRUE(inner.IsActive());
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    // Neither the refused kill nor the sequence's own kill completes a, so "a end" is missing.
    EXPECT_EQ(events, (std::vector<std::string>{"a start@1", "sequence kill@3"}));
}

TEST_F(SequenceTest, CompleteRunsEveryRemainingElement) {
    Sequence s = Tweens::MakeSequence();
    s.Append(Part("a", 0.5f)).Append(Part("b", 0.5f)).AppendCallback(Note("callback"));
    Frames(2, 0.1f);
    // At 0.2 s b has not begun, yet it ends at its final value. The work happens inside this call,
    // so the callback is stamped @2.
    s.Complete();
    EXPECT_FLOAT_EQ(values["a"], 1);
    EXPECT_FLOAT_EQ(values["b"], 1);
    EXPECT_EQ(events.back(), "callback@2");
}

TEST_F(SequenceTest, AStartedOrNestedTweenCannotJoin) {
    Tween running = Part("a", 1);
    // One frame starts the tween, and from then on a sequence refuses it with an error and keeps
    // its length of 0.
    Frames(1);
    Sequence s = Tweens::MakeSequence();
    s.Append(running);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "join a sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    Tween fresh = Part("b", 1);
    Sequence other = Tweens::MakeSequence();
    s.Append(fresh);
    // fresh already belongs to s, so other stays empty.
    other.Append(fresh);
    EXPECT_FLOAT_EQ(other.Duration(), 0);
}
