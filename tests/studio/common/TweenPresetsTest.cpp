/*
 * Runs each kind of tween preset on a bare transform or label and checks its end value, its
 * duration and when its callbacks fire. The presets come from one shared instance backed by a
 * registered asset, which the fixture registers before each test. Time moves only when a test
 * steps frames, so a tween's state straight after the call can be told apart from its state one
 * frame later.
 */
#include "studio/common/TweenPresets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "studio/loadscene/TransitionContent.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace engine;
using Kelu::Common::TweenPresets;

namespace {

class TweenPresetsTest : public testsupport::EngineTest {
protected:
    Transform* t = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        // Instance() needs this content: without the asset it logs an error, as the last test
        // shows.
        Kelu::Common::RegisterTransitionContent();
        t = GameObject::Create("Thing")->GetTransform();
    }
    static TweenPresets& P() { return TweenPresets::Instance(); }
    // Steps 0.05 s frames until the tween ends and returns the seconds it took.
    static float SecondsUntilDone(const TweenHandle& tween) {
        float start = Time::CurrentTime();
        // The limit of 400 frames, 20 s at 0.05 s each, keeps a tween that never ends from hanging
        // the test. The result is a whole number of frames, so expected durations have to be
        // multiples of 0.05 s.
        for (int i = 0; i < 400 && !tween.IsDone(); ++i)
            Frames(1, 0.05f);
        return Time::CurrentTime() - start;
    }
};

} // namespace

TEST_F(TweenPresetsTest, ScaleToShowSnapsToZeroOvershootsAndEndsAtOne) {
    auto show = P().ScaleToShow(t);
    EXPECT_EQ(t->LocalScale(), Vector3::zero());
    float largest = 0;
    // Eight frames make 0.4 s. The overshoot is gone again by the end, so the peak has to be
    // sampled on the way.
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.05f);
        largest = std::max(largest, t->LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FALSE(show.IsActive());
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);

    P().ScaleToHide(t);
    EXPECT_EQ(t->LocalScale(), Vector3::one());
    Frames(8, 0.05f);
    EXPECT_NEAR(t->LocalScale().y, 0, 1e-6);
}

TEST_F(TweenPresetsTest, ShakeFailEndsUprightAfterFourTenths) {
    t->SetLocalEulerAngles({0, 0, 100});
    auto s = P().ShakeFail(t);
    EXPECT_NEAR(SecondsUntilDone(s), 0.4f, 1e-4);
    // Upright means no rotation at all, not the 100 degrees the object had before the shake.
    EXPECT_NEAR(Quaternion::Angle(t->LocalRotation(), Quaternion::identity()), 0, 1e-2);
}

TEST_F(TweenPresetsTest, ScaleConfirmRunsItsCallbackOnceAfterTheSecondStep) {
    int calls = 0;
    float calledAt = -1;
    P().ScaleConfirm(t, [&] {
        ++calls;
        calledAt = Time::CurrentTime();
    });
    Frames(10, 0.05f);
    EXPECT_EQ(calls, 1);
    // The ten frames run to 0.5 s, so a callback at 0.3 s came when the steps ended, and the count
    // shows the extra frames did not repeat it.
    EXPECT_NEAR(calledAt, 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);

    auto* other = GameObject::Create("Other")->GetTransform();
    P().ScaleConfirm(other);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(other->LocalScale().z, 1);
}

TEST_F(TweenPresetsTest, FallToGroundRemovesTheRunningScaleWithoutItsCallback) {
    bool completed = false;
    P().TweenScale(t, 3.0f, 1.0f).OnComplete([&] { completed = true; });
    // Leaves the scale tween 0.2 s into its 1 s, so it is still running when the fall starts. The
    // 3 s stepped afterwards would have let it finish and report.
    Frames(2, 0.1f);
    P().FallToGroundAnim(t);
    Frames(30, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(t->LocalScale(), Vector3::one());
}

TEST_F(TweenPresetsTest, VelocityFormsDeriveTheirDuration) {
    // Holds a factory rather than a tween, so each tween is created only when its turn comes.
    // Otherwise they would all start together and pull at the same transform.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        float seconds;
    };
    auto* label = GameObject::CreateUI("Label")->AddComponent<Text>();
    // The duration is distance over velocity: scale 1 / 2, move 5 / 10 (the length of 3, 4, 0),
    // float 4 / 8. For text the number is seconds per character, so 10 * 0.05 = 0.5. A tween with
    // no distance to cover still needs one frame to end, hence 0.05.
    std::vector<Case> cases = {
        {"scale down", [&] { return Tween(P().TweenScaleVelocity(t, 2.0f, 1.0f, 2.0f)); }, 0.5f},
        {"scale up", [&] { return Tween(P().TweenScaleVelocity(t, 1.0f, 2.0f, 2.0f)); }, 0.5f},
        {"move",
         [&] {
             return Tween(P().TweenMoveVelocity(t, {0, 0, 0}, {3, 4, 0}, 10));
         },
         0.5f},
        {"move x", [&] { return Tween(P().TweenMoveVelocityX(t, 1.0f, 2.0f, 4.0f, false)); }, 0.25f},
        {"text", [&] { return Tween(P().TweenRunTextVelocity(label, "0123456789", 0.05f)); }, 0.5f},
        {"float", [&] { return Tween(P().TweenFloatVelocity(5, 1, 8, nullptr)); }, 0.5f},
        {"already there", [&] { return Tween(P().TweenMoveVelocityY(t, 7.0f, 7.0f, 3.0f)); }, 0.05f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(SecondsUntilDone(c.make()), c.seconds, 1e-4) << c.name;
    EXPECT_EQ(label->ShownText(), "0123456789");
}

TEST_F(TweenPresetsTest, AZeroDurationFromAVelocityFormCompletesAtTheNextStepNotAtOnce) {
    t->SetLocalScale({2, 2, 2});
    bool done = false;
    // The scale is already 2, so the distance and the duration are zero. The callback is attached
    // after the tween exists, and would be missed if the tween completed inside the call.
    P().TweenScaleVelocity(t, 2.0f, 5.0f).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenPresetsTest, ANonPositiveVelocityWarnsAndTakesNoTime) {
    for (float velocity : {0.0f, -2.0f}) {
        // Clears the log so that the count of one holds for each velocity by itself.
        Debug::Reset();
        t->SetLocalPosition({0, 0, 0});
        auto move = P().TweenMoveVelocity(t, {5, 0, 0}, velocity);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "is not positive"), 1) << velocity;
        Frames(1);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
    }
}

TEST_F(TweenPresetsTest, LocalJumpWithAStartBeginsThereWhereverTheParentIs) {
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({50, -20, 0});
    t->SetParent(parent, false);
    // With linear easing, half the time is half the way: x = (1 + 5) / 2 = 3, and y = 1 + the jump
    // height 2 = 3. A start taken as a world position would be off by the parent's offset.
    auto jump = P().TweenJumpTime(t, {1, 1, 0}, {5, 1, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 1, 0}));
    Frames(1, 0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 3, 1e-4);
    EXPECT_NEAR(t->LocalPosition().y, 3, 1e-4); // the top of the arc
    Frames(1, 0.5f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{5, 1, 0}));
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(TweenPresetsTest, KillTweenIgnoresEndedAndEmptyTweensAndKillsWithoutCompleting) {
    bool completed = false, killed = false;
    auto running =
        P().TweenScale(t, 2.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    // A zero delay is over after the single frame below, which gives a tween that has ended by
    // itself.
    auto finished = P().TweenDelay(0, [] {});
    Frames(1);
    P().KillTween(finished);
    P().KillTween(Tween());
    P().KillTween(running);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    // A second kill of the same handle has to be harmless too.
    P().KillTween(running);
}

TEST_F(TweenPresetsTest, GameOrRealTimeAndEasedValues) {
    // Game time stands still from here, so only tweens asked to use real time can advance in the
    // 0.3 s stepped below.
    Time::SetTimeScale(0);
    auto game = P().TweenScale(t, 2.0f, 0.2f);
    auto real = P().TweenMoveTime(t, {1, 0, 0}, 0.2f, true, true);
    bool delayed = false;
    P().TweenDelay(
        0.2f, [&] { delayed = true; }, true);
    Frames(3, 0.1f);
    EXPECT_TRUE(game.IsActive());
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(delayed);

    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so 10 + 0.75 * 10 = 17.5. The linear curve at 0.25
    // gives 12.5.
    EXPECT_FLOAT_EQ(P().TweenEasedValue(10, 20, 0.5f, Ease::OutQuad), 17.5f);
    EXPECT_FLOAT_EQ(P().TweenEasedValue(10, 20, 0.25f, AnimationCurve::Linear(0, 0, 1, 1)), 12.5f);
}

TEST_F(TweenPresetsTest, AMissingAssetLogsAndStillGivesAUsableInstance) {
    Resources::Unregister(TweenPresets::AssetName);
    TweenPresets& presets = TweenPresets::Instance();
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Tween presets"), 1);
    presets.TweenScale(t, 2.0f, 0.1f);
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2);
    // Puts back the asset that this test removed.
    Kelu::Common::RegisterTransitionContent();
}
