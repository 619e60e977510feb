/*
 * Feeds simulated touches, mouse and keys into Input and checks what a game would see from frame
 * to frame. The Simulate calls queue events, Frames lets the engine take them up, and the getters
 * then report the state of that frame, so most checks depend on how many frames ran before them.
 * IsFingerDown differs: it knows of a fed press at once.
 */
#include "engine/input/Input.h"
#include "engine/core/Exceptions.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public testsupport::EngineTest {};

TEST_F(InputTest, ATouchBeginsInOneFrameOnlyAndLeavesAfterItsEnd) {
    Input::SimulateTouchDown(3, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0) << "fed input waits for the next frame";
    EXPECT_TRUE(Input::IsFingerDown(3));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::PrimaryPointerWentDown());
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::PrimaryPointerWentDown());
    EXPECT_TRUE(Input::PrimaryPointerHeld());

    // Each move adds (10, -10). From (100, 200) in the last frame to (120, 180) in this one the
    // delta is (20, -20).
    Input::SimulateTouchMove(3, {110, 190});
    Input::SimulateTouchMove(3, {120, 180});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20)) << "moves within a frame add up";
    EXPECT_EQ(Input::PrimaryPointerPosition(), Vector2(120, 180));

    // A lifted finger stays listed as Ended for one frame and is dropped in the next, after which
    // index 0 is out of range.
    Input::SimulateTouchUp(3);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::IsFingerDown(3));
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
}

TEST_F(InputTest, APressAndItsReleaseFedTogetherAreSeenInTwoFrames) {
    // The release is held back a frame although it was fed with the press; otherwise the Began
    // phase would be lost.
    Input::SimulateTap({50, 60});
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheMouseIsNotATouch) {
    // The mouse leaves the touch list empty but drives the same primary-pointer calls, so code
    // built on those serves both. Button 7, not pressed here, reads as false.
    Input::SimulateMouseMove({300, 400});
    Input::SimulateMouseDown(0);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(300, 400, 0));
    EXPECT_TRUE(Input::PrimaryPointerHeld());
    EXPECT_TRUE(Input::PrimaryPointerWentDown());
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SimulateMouseUp(0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::PrimaryPointerHeld());
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, AKeyIsDownInOneFrameAndHeldUntilReleased) {
    // As with a tap, the release waits: Space is down and held in the first frame, up in the
    // second.
    Input::SimulateKeyDown(KeyCode::Space);
    Input::SimulateKeyUp(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, AResetForgetsFingersAndQueuedInput) {
    Input::SimulateTouchDown(0, {1, 1});
    Frames(1);
    // At the reset one finger is known and its release is still queued.
    Input::SimulateTouchUp(0);
    Engine::Reset();
    Frames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::IsFingerDown(0));
}

} // namespace
