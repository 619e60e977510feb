/*
 * Checks skeleton playback at three levels: a bare AnimationState or Skeleton, the world component
 * SkeletonAnimation and the interface component SkeletonGraphic. HandData builds the shared
 * animation and skin names, and the components hand out the state and skeleton made from it. A
 * test sets an animation on a numbered track, keeps the returned entry and reads its times after
 * running frames. Bare objects are changed by direct calls alone, while the components advance
 * with the frames.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayers.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each call builds a new object, so two skeletons made from it share no data. The durations 1.0,
// 0.8 and 0.5 s are the base of the times expected below.
std::shared_ptr<SkeletonData> HandData() {
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation("idle", 1.0f).AddAnimation("hold", 0.8f).AddAnimation("click", 0.5f);
    data->AddSkin("default").AddSkin("left");
    return data;
}

} // namespace

class SkeletonTest : public testsupport::EngineTest {
protected:
    SkeletonAnimation* MakeWorldSkeleton() {
        return GameObject::Create("Hand")->AddComponent<SkeletonAnimation>(HandData());
    }
};

TEST_F(SkeletonTest, SetAnimationRaisesStartInTheCallAndReturnsTheEntryWithItsDuration) {
    AnimationState state(HandData());
    std::vector<std::string> started;
    // The listener runs inside SetAnimation, before the call returns, so its captured locals must
    // outlive the state's last use.
    state.OnStart += [&](const TrackEntry& e) {
        started.push_back(e.AnimationName());
        EXPECT_EQ(state.GetCurrent(0).get(), &e); // already current when listeners hear of it
    };
    auto entry = state.SetAnimation(0, "hold", false);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->Duration(), 0.8f);
    EXPECT_FALSE(entry->Loop());
    EXPECT_EQ(started, std::vector<std::string>{"hold"});

    // A second animation on the same track replaces the first and raises its own start.
    state.SetAnimation(0, "click", true);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "click");
    EXPECT_EQ(started, (std::vector<std::string>{"hold", "click"}));

    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, UnknownNamesThrowAndChangeNothing) {
    AnimationState state(HandData());
    int starts = 0;
    state.OnStart += [&](const TrackEntry&) { ++starts; };
    state.SetAnimation(0, "idle", true);
    // The name is checked before the track is touched: idle stays current and the start count
    // stays at 1.
    EXPECT_THROW(state.SetAnimation(0, "wave", true), ArgumentException);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(starts, 1);

    Skeleton skeleton(HandData());
    skeleton.SetSkin("left");
    EXPECT_THROW(skeleton.SetSkin("right"), ArgumentException);
    EXPECT_EQ(skeleton.SkinName(), "left");
}

TEST_F(SkeletonTest, EntriesAdvanceByGameTimeAtTheStateTimeScale) {
    auto* hand = MakeWorldSkeleton();
    auto state = hand->GetAnimationState();
    // Two tracks run side by side, so one run of frames shows both a single pass and a loop.
    auto click = state->SetAnimation(0, "click", false);
    auto idle = state->SetAnimation(1, "idle", true);
    Frames(45);
    // 45 frames at 1/60 s give 0.75 s. TrackTime keeps counting past the end, while AnimationTime
    // of the 0.5 s single pass is held at 0.5.
    EXPECT_NEAR(click->TrackTime(), 0.75f, 1e-3);
    EXPECT_FLOAT_EQ(click->AnimationTime(), 0.5f); // a single pass holds its last frame
    EXPECT_TRUE(click->IsComplete());
    EXPECT_NEAR(idle->AnimationTime(), 0.75f, 1e-3);

    // The state's own scale stops this skeleton alone; further down the game's time scale does the
    // same from outside. Each is set back to 1 before the next check, so the two effects stay
    // apart.
    state->SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(idle->TrackTime(), 0.75f, 1e-3);

    state->SetTimeScale(1);
    Time::SetTimeScale(0); // game time stands still, so does the skeleton
    Frames(30);
    EXPECT_NEAR(idle->TrackTime(), 0.75f, 1e-3);

    Time::SetTimeScale(1);
    Frames(30);
    // Only the first 45 frames and these last 30 count: 0.75 + 0.5 = 1.25 s, since both stretches
    // at scale 0 added nothing. On the one-second loop that is 0.25 s into the second pass.
    EXPECT_NEAR(idle->TrackTime(), 1.25f, 1e-3);
    EXPECT_NEAR(idle->AnimationTime(), 0.25f, 1e-3); // a loop wraps
}

TEST_F(SkeletonTest, ASwitchedOffSkeletonStandsStill) {
    auto* hand = MakeWorldSkeleton();
    auto entry = hand->GetAnimationState()->SetAnimation(0, "idle", true);
    Frames(11);
    float before = entry->TrackTime();
    hand->GetGameObject()->SetActive(false);
    Frames(20);
    EXPECT_FLOAT_EQ(entry->TrackTime(), before);
    hand->GetGameObject()->SetActive(true);
    // One frame after switching on is enough to move the entry again, so the same entry goes on
    // and needs no new SetAnimation.
    Frames(1);
    EXPECT_GT(entry->TrackTime(), before);
}

TEST_F(SkeletonTest, SetupPoseResetsAreCountedSlotsIncluded) {
    Skeleton skeleton(HandData());
    skeleton.SetToSetupPose();
    skeleton.SetSlotsToSetupPose();
    // The explicit slot reset does not count as a full one, so the first count stays at 1 while
    // the slot count gets one from each call.
    EXPECT_EQ(skeleton.SetupPoseCount(), 1);
    EXPECT_EQ(skeleton.SlotsSetupPoseCount(), 2); // the full reset puts the slots back too
}

TEST_F(SkeletonTest, NewSkeletonDataGivesAFreshSkeletonAndState) {
    auto* hand = MakeWorldSkeleton();
    auto oldState = hand->GetAnimationState();
    oldState->SetAnimation(0, "idle", true);
    // Code that kept the old state or an entry of it must fetch the state again after this call;
    // the idle set before is not carried over to track 0.
    hand->SetSkeletonData(HandData());
    EXPECT_NE(hand->GetAnimationState(), oldState);
    EXPECT_EQ(hand->GetAnimationState()->GetCurrent(0), nullptr);

    // Without data there is no skeleton, so callers have to check GetSkeleton for null.
    auto* bare = GameObject::Create("Bare")->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(bare->GetSkeleton(), nullptr);
    Frames(2); // no data, nothing to advance, nothing thrown
}

TEST_F(SkeletonTest, WorldSkeletonSortsOnANamedLayer) {
    // The layer has to be known before a renderer names it, otherwise the warning tested at the
    // end would appear here.
    SortingLayers::Add("Tutorial");
    auto* hand = MakeWorldSkeleton();
    EXPECT_EQ(hand->SortingLayerName(), "Default");
    hand->SetSortingLayerName("Tutorial");
    hand->SetSortingOrder(7);
    EXPECT_EQ(hand->SortingLayerName(), "Tutorial");
    EXPECT_EQ(hand->SortingOrder(), 7);
    // Checked before the unknown name is tried, so an empty log proves that a registered layer is
    // accepted silently.
    EXPECT_TRUE(Debug::Entries().empty());

    hand->SetSortingLayerName("Nowhere");
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "Unknown sorting layer 'Nowhere' on 'Hand' (SkeletonAnimation); it draws on "
                           "the default layer."),
              1);
}

TEST_F(SkeletonTest, InterfaceSkeletonDrawsANewSkinAtTheNextRebuildOrAtOnceOnRequest) {
    auto* hand = GameObject::CreateUI("UiHand")->AddComponent<SkeletonGraphic>(HandData());
    auto skeleton = hand->GetSkeleton();
    skeleton->SetSkin("default");
    // A skin set on the skeleton is not drawn at once; the frame's rebuild picks it up.
    Frames(1);
    EXPECT_EQ(hand->DrawnSkin(), "default");

    skeleton->SetSkin("left");
    EXPECT_EQ(hand->DrawnSkin(), "default"); // still the old drawing within the frame
    // UpdateMesh rebuilds within the current frame, for callers that cannot wait for the next one.
    hand->UpdateMesh();
    EXPECT_EQ(hand->DrawnSkin(), "left");

    auto entry = hand->GetAnimationState()->SetAnimation(0, "hold", false);
    // 12 frames at 1/60 s make 0.2 s, so the interface skeleton keeps the same time as the world
    // one.
    Frames(12);
    EXPECT_NEAR(entry->TrackTime(), 0.2f, 1e-3);
}
