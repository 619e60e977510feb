// Chapter 9: its template, the start scene's taps, Nexts and wash with their timings and sounds, the
// story's three lines by the cat, the hand-over to chapter 0 of the next pass, and leaving at a tap
// step or during the wash.
#include "LateChapterSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "game/animations/AnimationScale.h"
#include "game/chapters/chapter9/StartChapter9.h"
#include "game/chapters/chapter9/Story9.h"
#include "game/controllers/MainCharacterController.h"
#include "game/so/ChaptersSO.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

using engine::Transform;
using engine::Vector3;

constexpr float Frame = 1.0f / 60;
const std::string LoopSound = "Others 01 sound";

class Chapter9Test : public LateChapterTest {
protected:
    void SetUp() override {
        LateChapterTest::SetUp();
        // The real catalogue, chapter 9 its last.
        ASSERT_EQ(ChaptersSO::Instance().GetNumberOfChapter(), 10);
    }
    // The chapter reached from chapter 8's finish page: its start scene begins at once.
    game::ChapterBase* Start() { return StartChapter(9, true); }
    static game::StartChapter9* StartScript(game::ChapterBase* chapter) {
        return dynamic_cast<game::StartChapter9*>(chapter->startChapterStateController.get());
    }
};

float Alpha(const engine::Ref<Transform>& t) {
    return t->GetGameObject()->GetComponent<engine::SpriteRenderer>()->Color().a;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(Chapter9Test, TheTemplateHoldsWhatTheScriptsReadAndTheTablesEveryLine) {
    game::ChapterBase* root = MakeSwitchedOff(9);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->newChapterStateController && root->finishChapterStateController && root->chatBox);

    auto* start = StartScript(root);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->GetGameObject()->ActiveSelf());
    EXPECT_EQ(start->mainCharacterController, root->characterController);
    EXPECT_GE(start->chatPos.size(), 4u);
    for (Transform* t :
         {start->cat.get(), start->step1.get(), start->step2.get(), start->step3.get(), start->banana.get(),
          start->dirty.get(), start->soap.get(), start->bubble.get(), start->catMask.get()})
        ASSERT_NE(t, nullptr);
    ASSERT_TRUE(start->catText);
    EXPECT_FALSE(start->cat->GetGameObject()->ActiveSelf()) << "the cat comes in at the first step";
    EXPECT_TRUE(start->step1->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(start->step2->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(start->step3->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(start->dirty), 1);
    EXPECT_EQ(Alpha(start->bubble), 0) << "the foam is clear until the wash";
    EXPECT_EQ(start->soap->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(start->catText->GetTransform()->LocalScale(), (Vector3{0, 0, 0}));
    // The bath's pieces show only with the bath; the cat, its mud and foam go with the cat.
    for (Transform* t : {start->banana.get(), start->soap.get(), start->catMask.get()})
        EXPECT_TRUE(t->IsChildOf(start->step2.get())) << t->Name();
    for (Transform* t : {start->dirty.get(), start->bubble.get(), start->catText->GetTransform()})
        EXPECT_TRUE(t->IsChildOf(start->cat.get())) << t->Name();

    auto* story = dynamic_cast<game::Story9*>(root->storyStateController.get());
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(story->GetGameObject()->ActiveSelf());
    EXPECT_EQ(story->sofia.get(), root->characterController->GetTransform());
    EXPECT_EQ(story->step3, start->step3);
    EXPECT_EQ(story->cat, start->cat);
    EXPECT_GE(story->chatPos.size(), 2u);

    // Line 4 is never spoken, but the tables keep its place.
    ExpectLinesAndSounds(9, 9,
                         {game::StartChapter9::LoopSoundId, game::StartChapter9::CatCallSoundId,
                          game::StartChapter9::SoapSoundId});
}

TEST_F(Chapter9Test, TheStartSceneTheStoryAndTheHandOverToTheNextPass) {
    const std::vector<float> clips = ClipLengths(9, 0, 9);
    User().PlayStoryCount = 1;
    User().CurrentChapter = 9;
    EventLog events;
    AutoPlayer player;
    // From the lobby's story button, through the intro page.
    EventManager::TriggerEvent(GameEvents::StartStoryMode);
    auto started = [&] {
        game::ChapterBase* live = Live();
        auto* script = live ? StartScript(live) : nullptr;
        return script && script->cat->GetGameObject()->ActiveInHierarchy();
    };
    ASSERT_TRUE(player.PlayUntil(started, 10));
    EXPECT_EQ(events.Count(GameEvents::StartChapter), 1);
    game::ChapterBase* chapter = Live();
    game::StartChapter9* start = StartScript(chapter);
    Timeline timeline;
    const float t0 = engine::Time::CurrentTime();
    EXPECT_TRUE(Hears(LoopSound));

    // A second, line 0, the cat's call for two seconds, line 1, then the cat's tap step.
    ASSERT_TRUE(player.PlayUntil([&] { return Hears("Others 10 sound"); }, 20));
    EXPECT_GE(engine::Time::CurrentTime() - t0, 1 + clips[0]);
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 1; }, 20));
    EXPECT_GE(timeline.Of(GameEvents::OnTutBtn)[0] - t0, 1 + clips[0] + 2 + clips[1]);
    EXPECT_EQ(start->catText->GetTransform()->LocalScale(), (Vector3{0, 0, 0}))
        << "the call is popped out again";
    EXPECT_TRUE(CatcherShown());

    // The cat walks off, two lines, Next; the looping sound plays until that Next.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnNextBtn) == 1; }, 30));
    const float catTap = timeline.Of(GameEvents::NextStep)[0];
    EXPECT_GE(timeline.Of(GameEvents::OnNextBtn)[0] - catTap, 0.7f + clips[2] + clips[3]);
    EXPECT_NEAR(start->cat->LocalPosition().x, -2.15f, 1e-4f);
    EXPECT_TRUE(Hears(LoopSound));
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::NextStep) == 2; }, 5));
    EXPECT_FALSE(Hears(LoopSound));

    // Under the fade the bath; the banana's tap step, its jump of 1 s, the soap's tap step.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 2; }, 5));
    EXPECT_NEAR(timeline.Of(GameEvents::OnTutBtn)[1] - timeline.Of(GameEvents::NextStep)[1], 0.5f, 2 * Frame);
    EXPECT_FALSE(start->step1->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(start->step2->GetGameObject()->ActiveSelf());
    ExpectNear(start->mainCharacterController->GetTransform()->LocalPosition(), {2.28f, -0.42f, 0},
               "her place");
    ExpectNear(start->mainCharacterController->GetTransform()->LocalScale(), {0.6f, 0.6f, 0}, "her scale");
    ExpectNear(start->cat->LocalPosition(), {0, -3.43f, 0}, "the cat's place");
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 3; }, 5));
    EXPECT_NEAR(timeline.Of(GameEvents::OnTutBtn)[2] - timeline.Of(GameEvents::NextStep)[2], 1, 2 * Frame);

    // The soap: the cat jumps in (0.5 s), the wash of 3 s, the foam fades (0.5 s), the cat jumps out
    // (0.5 s), and Next.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::NextStep) == 4; }, 5));
    const float soapTap = timeline.Of(GameEvents::NextStep)[3];
    ASSERT_TRUE(player.PlayUntil([&] { return Hears("Others 09 sound"); }, 2));
    engine::Engine::StepSeconds(2.3f, Dt);
    EXPECT_EQ(Alpha(start->dirty), 0) << "the mud has faded before the wash ends";
    EXPECT_TRUE(start->catMask->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnNextBtn) == 2; }, 5));
    EXPECT_NEAR(timeline.Of(GameEvents::OnNextBtn)[1] - soapTap, 4.5f, 6 * Frame);
    EXPECT_FALSE(start->dirty->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(start->catMask->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(start->bubble), 0);
    ExpectNear(start->cat->Position(), {0, -3.43f, 0}, "the clean cat");
    // The pulse is cut off where it was.
    EXPECT_FALSE(engine::Tweens::IsTweening(start->soap.get()));
    EXPECT_GT(start->soap->LocalScale().x, 1.0f);
    EXPECT_LE(start->soap->LocalScale().x, 1.03f);

    // Under the fade the street; a second, lines 5 and 6 (4 never), Next, the dress-up.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnNextBtn) == 3; }, 30));
    EXPECT_GE(timeline.Of(GameEvents::OnNextBtn)[2] - timeline.Of(GameEvents::NextStep)[4],
              0.5f + 1 + clips[5] + clips[6]);
    EXPECT_TRUE(start->step3->GetGameObject()->ActiveSelf());
    ExpectNear(start->mainCharacterController->GetTransform()->LocalPosition(), {-2.47f, -0.42f, 0},
               "outside");
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::DressUp) > 0; }, 5));
    EXPECT_NEAR(timeline.Of(GameEvents::DressUp)[0] - timeline.Of(GameEvents::NextStep)[5], 0.5f, 2 * Frame);

    // The story keeps the street and the cat where they stood, beside the dressed character.
    const Vector3 street = start->step3->Position(), cat = start->cat->Position();
    ASSERT_TRUE(
        player.PlayUntil([&] { return chapter->storyStateController->GetGameObject()->ActiveSelf(); }, 30));
    auto* story = dynamic_cast<game::Story9*>(chapter->storyStateController.get());
    const float storyStart = engine::Time::CurrentTime();
    Frames(1);
    EXPECT_TRUE(story->step3->IsChildOf(story->GetTransform()));
    EXPECT_TRUE(story->cat->GetGameObject()->ActiveInHierarchy());
    ExpectNear(story->step3->Position(), street, "the street");
    ExpectNear(story->cat->Position(), cat, "the cat");
    ExpectNear(story->sofia->LocalPosition(), {-2.47f, -0.42f, 0}, "her place");
    ExpectNear(story->sofia->LocalScale(), {0.6f, 0.6f, 0}, "her scale");
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::OnReward) > 0; }, 30));
    EXPECT_GE(timeline.Of(GameEvents::OnReward)[0] - storyStart, clips[7] + clips[8] + clips[9] - Frame);

    // The last chapter's finish starts the next pass at chapter 0.
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::UpdateChapter) > 0; }, 60));
    EXPECT_EQ(User().CurrentChapter, 0);
    EXPECT_EQ(User().PlayStoryCount, 2);
    Frames(70);
    ASSERT_NE(Live(), nullptr);
    EXPECT_EQ(Live()->chapterRef, 0);
    EXPECT_EQ(Live()->GetGameObject()->Name(), "Chapter 0(Clone)");
    EXPECT_EQ(events.Count(GameEvents::DressUp), 1);
    EXPECT_EQ(events.Count(GameEvents::OnReward), 1);
    EXPECT_FALSE(Hears(LoopSound));
    ExpectNoErrors();
}

struct Leave {
    const char* name;
    int steps;      // steps taken (the cat, Next, the banana, the soap) before leaving
    float seconds;  // after the last one, or after the step was asked for when none is taken yet
    bool atTapStep; // a tap step is open when the player leaves
};

void PrintTo(const Leave& c, std::ostream* os) {
    *os << c.name;
}

class Chapter9LeaveTest : public Chapter9Test, public ::testing::WithParamInterface<Leave> {};

TEST_P(Chapter9LeaveTest, LeavingLeavesNoHandlerSoundTweenPointerOrCatcher) {
    const Leave c = GetParam();
    Timeline timeline;
    AutoPlayer player;
    Start();
    if (c.steps == 0)
        ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 1; }, 30));
    else
        ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::NextStep) == c.steps; }, 60));
    player.playing = false;
    engine::Engine::StepSeconds(c.seconds, Dt);
    if (c.atTapStep) {
        ASSERT_TRUE(CatcherShown());
        ASSERT_TRUE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown())
            << "after 3 s without a touch";
    }
    const int asked = timeline.Count(GameEvents::OnTutBtn) + timeline.Count(GameEvents::OnNextBtn);
    const int offs = timeline.Count(GameEvents::OffTutBtn);

    chapters->DestroyChapter();
    Frames(1);
    EXPECT_EQ(timeline.Count(GameEvents::OffTutBtn) > offs, c.atTapStep)
        << "the catcher is sent away at a tap step";
    EXPECT_FALSE(CatcherShown());
    EXPECT_FALSE(Hears(LoopSound));
    ExpectNothingLeftBehind(timeline, asked);
}

INSTANTIATE_TEST_SUITE_P(Moments, Chapter9LeaveTest,
                         ::testing::Values(Leave{"AtTheCatsTapStep", 0, 3.5f, true},
                                           Leave{"WhileTheCatWalksOff", 1, 0.3f, false},
                                           Leave{"AtTheBananasTapStep", 2, 4.0f, true},
                                           Leave{"WhileTheBananaFlies", 3, 0.5f, false},
                                           Leave{"DuringTheWash", 4, 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storytest
