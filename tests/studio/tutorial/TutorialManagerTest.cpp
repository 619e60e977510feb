/*
 * Drives the tutorial pointer through simulated time and input, and checks when it shows, where it
 * points and what it plays. A start opens a first wait of three seconds, a touch hides a shown
 * pointer for five, and a new start or Stop ends the running cycle. Time moves only through Frames
 * and Seconds, so a limit is tested by stepping to just before it and then just past it, such as
 * 2.9 s and 3.1 s in total.
 */
#include "studio/tutorial/TutorialManager.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/animation/SkeletalAnimController.h"
#include "studio/tutorial/TutorialContent.h"
#include "studio/tutorial/TutorialMoveDirection.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Kelu::Tutorial::Gesture;
using Kelu::Tutorial::TutorialManager;

constexpr float Step = 1.0f / 60.0f;

class TutorialManagerTest : public testsupport::EngineTest {
protected:
    // Registration follows the base SetUp because that one resets the engine; each test registers
    // its content anew.
    void SetUp() override {
        EngineTest::SetUp();
        Kelu::Tutorial::RegisterTutorialContent();
    }
    static TutorialManager& Tutorial() { return TutorialManager::Instance(); }
    static bool Shown() { return Tutorial().IsPointerShown(); }
    static bool Sparkling() {
        for (const auto& system : Tutorial().pars)
            if (system && system->IsEmitting()) return true;
        return false;
    }
    static void Seconds(float s) { Engine::StepSeconds(s, Step); }
    // A finger down in one frame and up in the next.
    static void Touch() {
        // Down and up fall in separate frames, so a touch also takes 2/60 s, about 0.03 s, of the
        // waits measured around it.
        Input::SimulateTouchDown(0, {500, 500});
        Frames(1);
        Input::SimulateTouchUp(0);
        Frames(1);
    }
    static Transform* Target(Vector3 at) {
        auto* go = GameObject::Create("Target");
        go->GetTransform()->SetPosition(at);
        return go->GetTransform();
    }
    static Vector3 PointerAt() { return Tutorial().pointerTrans->Position(); }
};

// The hand a player sees is a picture (the skeleton that times the gestures draws nothing).
TEST_F(TutorialManagerTest, TheShownPointerDrawsAHandPicture) {
    Tutorial().StartPointer(Vector3{1, 2, 0}, Gesture::Click);
    Seconds(3.1f);
    ASSERT_TRUE(Shown());
    const Image* hand = Tutorial().pointerTrans->GetGameObject()->GetComponentInChildren<Image>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(hand->Sprite());
    EXPECT_EQ(hand->Sprite()->Name(), "ui-hand");
    EXPECT_GT(hand->Sprite()->GetTexture()->Width(), 4);
}

TEST_F(TutorialManagerTest, ThePointerShowsAfterThreeIdleSecondsHidesAtATouchAndReturnsFiveSecondsLater) {
    Tutorial().StartPointer(Vector3{1, 2, 0}, Gesture::Click);
    Seconds(2.9f);
    EXPECT_FALSE(Shown());
    Seconds(0.2f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PointerAt(), Vector3(1, 2, 0));
    EXPECT_EQ(Tutorial().pointerAnim->CurrentAnim(), "click");
    Touch();
    EXPECT_FALSE(Shown());
    // With the frames of the touch this makes at most about 4.83 s, still inside the five; the
    // next 0.3 s goes past them.
    Seconds(4.8f);
    EXPECT_FALSE(Shown());
    Seconds(0.3f);
    EXPECT_TRUE(Shown());
}

TEST_F(TutorialManagerTest, TouchesWhileHiddenKeepItHiddenAndTheFirstWaitKeepsItsThreeSeconds) {
    Tutorial().StartPointer(Vector3{}, Gesture::PointAt);
    // Four rounds last over 8 s, but no gap between touches reaches 3 s, so the pointer stays
    // hidden. The wait after the last touch is again three seconds, not five, because the pointer
    // had not been shown yet.
    for (int i = 0; i < 4; ++i) {
        Seconds(2);
        Touch();
    }
    EXPECT_FALSE(Shown());
    Seconds(2.9f);
    EXPECT_FALSE(Shown());
    Seconds(0.2f);
    EXPECT_TRUE(Shown());
}

TEST_F(TutorialManagerTest, MouseClicksNeitherHideThePointerNorRestartTheWait) {
    Tutorial().StartPointer(Vector3{}, Gesture::Click);
    // The click falls 2 s into the wait. At the check about 3.1 s have passed since the start but
    // only 1.1 s since the click, so a restarted wait would still hide the pointer.
    Seconds(2);
    Input::SimulateMouseDown(0);
    Frames(1);
    Input::SimulateMouseUp(0);
    Seconds(1.1f);
    ASSERT_TRUE(Shown());
    Input::SimulateMouseDown(0);
    Frames(2);
    EXPECT_TRUE(Shown());
}

TEST_F(TutorialManagerTest, LeftHandedGesturesAreMirrored) {
    // A left hand is the right one mirrored by a scale of -1 on x; y and z stay 1. The arrow flag
    // picks the transform that carries the scale: the spin arrow's or the hand's.
    struct Case {
        Gesture gesture;
        bool isRight;
        bool arrow;
        float scaleX;
    };
    for (const Case& c : {Case{Gesture::Click, false, false, -1}, Case{Gesture::Hold, true, false, 1},
                          Case{Gesture::Spin, false, true, -1}, Case{Gesture::SpinFlat, false, true, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.gesture));
        Tutorial().StartPointer(Vector3{}, c.gesture, c.isRight);
        Seconds(3.1f);
        Transform* shown = c.arrow ? static_cast<Transform*>(Tutorial().spinArrowTrans.get())
                                   : static_cast<Transform*>(Tutorial().pointerTrans.get());
        EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
        EXPECT_EQ(shown->LocalScale(), Vector3(c.scaleX, 1, 1));
        if (c.arrow) {
            EXPECT_EQ(Tutorial().spinAnimation->CurrentClip(),
                      c.gesture == Gesture::Spin ? "SpinArrow" : "SpinArrowFlat");
        }
        Touch();
    }
}

TEST_F(TutorialManagerTest, OnlyTheObjectAndMovingFormsSparkle) {
    Tutorial().StartPointer(Vector3{2, 0, 0}, Gesture::Click);
    Seconds(3.1f);
    EXPECT_FALSE(Sparkling());

    Transform* target = Target({3, 1, 0});
    Tutorial().StartPointer(target, Gesture::Click);
    Seconds(3.1f);
    EXPECT_TRUE(Sparkling());
    // The target moves while the pointer shows, and the pointer must go with it; a start from a
    // bare position has nothing to follow.
    target->SetPosition({4, 4, 0});
    Frames(2);
    EXPECT_EQ(PointerAt(), Vector3(4, 4, 0));

    // 7 units at 7 units a second: one pass a second, sparkling while it moves.
    Tutorial().StartPointer(Vector3{0, 0, 0}, Vector3{7, 0, 0}, Gesture::Hold);
    Seconds(3.1f);
    EXPECT_TRUE(Sparkling());
    Seconds(0.4f);
    // The three-second wait leaves about half a second of movement, so the hand should be near x =
    // 3.5; the wide bounds allow for a few frames either way.
    const float midway = PointerAt().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 6.0f);
    // Within the next second the pass ends and a new one starts from the start.
    bool restarted = false;
    // Within a pass x only grows, so the first drop marks the jump back to the start. Sixty frames
    // are one second, a whole pass.
    for (int i = 0; i < 60 && !restarted; ++i) {
        const float before = PointerAt().x;
        Frames(1);
        restarted = PointerAt().x < before;
    }
    EXPECT_TRUE(restarted);
}

TEST_F(TutorialManagerTest, StopEndsEveryStartOfItsFrameAndALaterStartRuns) {
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst);
        // Stop counts for its whole frame, so it also ends a start that comes after it in that
        // frame. The 4 s below outlast the first wait.
        if (stopFirst) Tutorial().Stop();
        Tutorial().StartPointer(Vector3{}, Gesture::Click);
        if (!stopFirst) Tutorial().Stop();
        Seconds(4);
        EXPECT_FALSE(Shown());
    }
    Tutorial().Stop();
    // This frame separates the two calls; without it the start would share Stop's frame and be
    // ended too.
    Frames(1);
    Tutorial().StartPointer(Vector3{}, Gesture::Click);
    Seconds(3.1f);
    EXPECT_TRUE(Shown());
}

TEST_F(TutorialManagerTest, ANewStartEndsTheCycleThatRuns) {
    Transform* first = Target({5, 5, 0});
    Tutorial().StartPointer(first, Gesture::Click);
    Seconds(3.1f);
    ASSERT_TRUE(Shown());
    Tutorial().StartPointer(Vector3{-2, 0, 0}, Gesture::PointAt);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Sparkling());
    // The old target moves after the new start: a follow routine still alive would pull the
    // pointer to (6, 6, 0).
    first->SetPosition({6, 6, 0});
    Seconds(3.1f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PointerAt(), Vector3(-2, 0, 0)) << "the old follow routine is gone";
    EXPECT_EQ(Tutorial().pointerAnim->CurrentAnim(), "idle");
}

// Stop clears everything the pointer showed, the spin arrow and the sparkle too.
TEST_F(TutorialManagerTest, StopHidesAndStopsTheSpinArrowAndTheSparkle) {
    Tutorial().StartPointer(Vector3{}, Gesture::Spin);
    Seconds(3.1f);
    ASSERT_TRUE(Tutorial().IsSpinArrowShown());
    Tutorial().Stop();
    // The frame comes before the checks and also puts the next start outside Stop's frame.
    Frames(1);
    EXPECT_FALSE(Tutorial().IsSpinArrowShown());
    EXPECT_FALSE(Tutorial().spinAnimation->IsPlaying());

    Tutorial().StartPointer(Target({1, 1, 0}), Gesture::Click);
    Seconds(3.1f);
    ASSERT_TRUE(Sparkling());
    Tutorial().Stop();
    Frames(1);
    EXPECT_FALSE(Sparkling());
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialManagerTest, ATargetDestroyedDuringItsCycleEndsItWithAWarning) {
    for (bool whileShown : {true, false}) {
        SCOPED_TRACE(whileShown);
        Transform* target = Target({1, 1, 0});
        Tutorial().StartPointer(target, Gesture::Click);
        // The target goes once while the pointer shows and once during the first wait. The 6 s
        // that follow outlast both the three-second and the five-second wait, so a pointer that
        // still came back would be seen.
        if (whileShown) Seconds(3.1f);
        Object::Destroy(target->GetGameObject());
        Seconds(6);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "target is gone"));
    }
    Transform* from = Target({0, 0, 0});
    Tutorial().StartPointer(from, Target({7, 0, 0}), Gesture::Hold);
    Seconds(3.5f);
    Object::Destroy(from->GetGameObject());
    Seconds(2);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialManagerTest, ADirectionMovesTheHandFromTheCentreTowardsItsPoint) {
    auto* go = GameObject::Create("Directions");
    auto* directions = go->AddComponent<Kelu::Tutorial::TutorialMoveDirection>();
    directions->tutPoint = Target({0, 0, 0});
    directions->upPoint = Target({0, 7, 0});
    directions->downPoint = Target({0, -7, 0});
    directions->leftPoint = Target({-7, 0, 0});
    directions->rightpPoint = Target({7, 0, 0});
    // A value that matches none of the points must start nothing; after the same 3.5 s the valid
    // calls below do show the hand.
    directions->StartTut(static_cast<Kelu::Tutorial::Direction>(9));
    Seconds(3.5f);
    EXPECT_FALSE(Shown());

    directions->StartTut(Kelu::Tutorial::Direction::Right);
    Seconds(3.5f);
    ASSERT_TRUE(Shown());
    EXPECT_GT(PointerAt().x, 1.0f);
    EXPECT_NEAR(PointerAt().y, 0, 1e-3);

    directions->StartTut(Kelu::Tutorial::Orientation::Vertical);
    Seconds(3.5f);
    ASSERT_TRUE(Shown());
    // The check is on x alone: a vertical move keeps it at 0 whichever way the hand goes.
    EXPECT_NEAR(PointerAt().x, 0, 1e-3);
}

} // namespace
