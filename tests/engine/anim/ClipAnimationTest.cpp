/*
 * Drives a ClipAnimation on a game object frame by frame and checks which clip is current and how
 * far its time has run. SetUp gives every test the same component with a looping one-second clip
 * and a single-pass half-second clip. Tests start a clip with Play, move time with Frames, then
 * read IsPlaying and CurrentTime.
 */
#include "engine/anim/ClipAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

class ClipAnimationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        arrow = GameObject::Create("Arrow")->AddComponent<ClipAnimation>();
        arrow->AddClip({"SpinArrow", 1.0f, true});
        arrow->AddClip({"Pop", 0.5f, false});
    }
    ClipAnimation* arrow = nullptr;
};

TEST_F(ClipAnimationTest, ASinglePassClipStopsByItselfAfterItsLength) {
    ASSERT_TRUE(arrow->Play("Pop"));
    // Three steps of 0.125 s reach 0.375 s of the 0.5 s clip; the fourth lands exactly on its
    // length, which already counts as finished.
    Frames(3, 0.125f);
    EXPECT_TRUE(arrow->IsPlaying("Pop"));
    Frames(1, 0.125f);
    EXPECT_FALSE(arrow->IsPlaying());
    EXPECT_EQ(arrow->CurrentClip(), "");
}

TEST_F(ClipAnimationTest, ALoopingClipPlaysOnUntilStopped) {
    arrow->Play("SpinArrow");
    Frames(150);
    EXPECT_TRUE(arrow->IsPlaying("SpinArrow"));
    // 150 default frames of 1/60 s make 2.5 s: two full passes of the one-second clip and half of
    // a third.
    EXPECT_NEAR(arrow->CurrentTime(), 0.5f, 1e-3);
    arrow->Stop();
    EXPECT_FALSE(arrow->IsPlaying());
    EXPECT_FLOAT_EQ(arrow->CurrentTime(), 0);
}

TEST_F(ClipAnimationTest, PlayingTheSameClipCarriesOnAndAnotherClipStartsFromItsBeginning) {
    arrow->Play("SpinArrow");
    Frames(15);
    arrow->Play("SpinArrow");
    // Time runs on from 15/60 s, so a repeated Play of the current clip does not rewind it.
    EXPECT_NEAR(arrow->CurrentTime(), 0.25f, 1e-3);
    arrow->Play("Pop");
    EXPECT_TRUE(arrow->IsPlaying("Pop"));
    EXPECT_FALSE(arrow->IsPlaying("SpinArrow"));
    EXPECT_FLOAT_EQ(arrow->CurrentTime(), 0);
}

TEST_F(ClipAnimationTest, AnUnknownClipIsRefusedWithAWarningAndTheCurrentOneGoesOn) {
    arrow->Play("SpinArrow");
    EXPECT_FALSE(arrow->Play("SpinArrowFlat"));
    EXPECT_TRUE(arrow->IsPlaying("SpinArrow"));
    EXPECT_EQ(
        Debug::Count(
            LogLevel::Warning,
            "The clip SpinArrowFlat could not be played: 'Arrow' (ClipAnimation) has no clip of that name."),
        1);
}

TEST_F(ClipAnimationTest, ASwitchedOffObjectHoldsItsClipWhereItIs) {
    arrow->Play("Pop");
    Frames(6);
    arrow->GetGameObject()->SetActive(false);
    // These 60 frames last 1 s, twice the length of the clip, so it could not still be playing if
    // time ran on while the object was off.
    Frames(60);
    arrow->GetGameObject()->SetActive(true);
    EXPECT_TRUE(arrow->IsPlaying("Pop"));
    EXPECT_NEAR(arrow->CurrentTime(), 0.1f, 1e-3);
}
