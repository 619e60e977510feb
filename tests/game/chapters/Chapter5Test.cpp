// Chapter 5: its template, the cooking chain's five taps with their timings, the talk and the reward,
// and leaving in the middle of a chain.
#include "LateChapterSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "game/chapters/chapter5/StartChapter5.h"
#include "game/chapters/chapter5/Story5.h"
#include "game/controllers/MainCharacterController.h"
#include "game/so/ChaptersSO.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

using engine::Transform;

constexpr float Frame = 1.0f / 60;

class Chapter5Test : public LateChapterTest {
protected:
    void SetUp() override {
        LateChapterTest::SetUp();
        // The real catalogue: chapter 6 follows this one.
        ASSERT_EQ(ChaptersSO::Instance().GetNumberOfChapter(), 10);
    }
    // The chapter reached from chapter 4's finish page: its start scene begins at once.
    game::ChapterBase* Start() { return StartChapter(5, true); }
    static game::Story5* Story(game::ChapterBase* chapter) {
        return dynamic_cast<game::Story5*>(chapter->storyStateController.get());
    }
};

bool HasSprite(Transform* t) {
    return t->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) != nullptr;
}

TEST_F(Chapter5Test, TheTemplateHoldsWhatTheScriptsReadAndTheTablesEveryLine) {
    game::ChapterBase* root = MakeSwitchedOff(5);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->newChapterStateController && root->finishChapterStateController && root->chatBox);

    auto* start = dynamic_cast<game::StartChapter5*>(root->startChapterStateController.get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->mainCharacterController, root->characterController);
    EXPECT_FALSE(start->GetGameObject()->ActiveSelf());

    auto* story = Story(root);
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(story->GetGameObject()->ActiveSelf());
    EXPECT_EQ(story->character.get(), root->characterController->GetTransform());
    ASSERT_TRUE(story->step0 && story->step1);
    EXPECT_TRUE(story->step0->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(story->step1->GetGameObject()->ActiveSelf());
    for (Transform* t :
         {story->salt.get(), story->pepper.get(), story->oil.get(), story->meat.get(), story->garlic.get(),
          story->vegetable.get(), story->vegetable1.get(), story->egg.get(), story->potato.get()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(HasSprite(t)) << t->Name();
        EXPECT_TRUE(t->IsChildOf(story->step0.get())) << t->Name() << " goes with the cooking";
    }
    EXPECT_GE(story->saltPos.size(), 3u);
    EXPECT_GE(story->pepperPos.size(), 3u);
    EXPECT_GE(story->oilPos.size(), 2u);
    EXPECT_GE(story->meatPos.size(), 1u);
    EXPECT_GE(story->vegetablePos.size(), 4u);
    EXPECT_GE(story->eggPos.size(), 1u);
    EXPECT_GE(story->chatPos.size(), 2u);
    // The parts the chain animates by index, each with its sprite; the seasoning starts clear.
    ASSERT_GE(story->meat->ChildCount(), 1);
    auto* seasoning =
        story->meat->GetChild(0)->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(seasoning, nullptr);
    EXPECT_EQ(seasoning->Color().a, 0);
    ASSERT_GE(story->oil->ChildCount(), 2);
    ASSERT_GE(story->egg->ChildCount(), 3);
    for (Transform* part :
         {story->oil->GetChild(0), story->oil->GetChild(1), story->egg->GetChild(0), story->egg->GetChild(1)})
        EXPECT_TRUE(HasSprite(part)) << part->Name();
    // What the chain scales keeps scale 1 as its size on screen.
    EXPECT_EQ(story->oil->GetChild(1)->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(story->egg->GetChild(2)->LocalScale(), (engine::Vector3{1, 1, 1}));

    ExpectLinesAndSounds(5, 7, {game::Story5::MeatSoundId, game::Story5::EggSoundId});
}

TEST_F(Chapter5Test, FiveTapsInOrderEachChainAskingForTheNextThenTheTalkAndTheReward) {
    const std::vector<float> clips = ClipLengths(5, 0, 7);
    Timeline timeline;
    EventLog events;
    AutoPlayer player;
    game::ChapterBase* chapter = Start();
    ASSERT_NE(chapter, nullptr);
    const float t0 = engine::Time::CurrentTime();

    // The one line of the start scene, then Next and a half-second fade into the dress-up.
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::DressUp) > 0; }, 30));
    ASSERT_EQ(timeline.Count(GameEvents::OnNextBtn), 1);
    EXPECT_GE(timeline.Of(GameEvents::OnNextBtn)[0] - t0, Frame + clips[0]);
    EXPECT_NEAR(timeline.Of(GameEvents::DressUp)[0] - timeline.Of(GameEvents::NextStep)[0], 0.5f, 2 * Frame);

    // The story: the salt's tap step at once, with the character out of the way.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 1; }, 30));
    game::Story5* story = Story(chapter);
    EXPECT_FALSE(story->character->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(CatcherShown());
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::NextStep) == 2; }, 5));
    // A second tap while the shakers are at work takes no step.
    player.Frame();
    EXPECT_FALSE(CatcherShown());
    EventManager::TriggerEvent(GameEvents::NextStep);

    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnTutBtn) == 4; }, 20));
    EXPECT_TRUE(Hears("Others 12 sound")) << "the meat landed in the pan";
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::OnNextBtn) == 2; }, 20));
    EXPECT_TRUE(Hears("Others 08 sound")) << "the egg is done";
    EXPECT_FALSE(Hears("Others 12 sound"));
    EXPECT_EQ(story->egg->GetChild(0)->GetGameObject()->GetComponent<engine::SpriteRenderer>()->Color().a, 1)
        << "the shells fade from here";

    // Each chain asks for the next tap when its last tween is done: seasoning 3.3 s, pouring 2.05 s
    // (with its quarter-second pause), the meat's jump 0.5 s, four jumps 2 s, the egg 2 s.
    const auto& taps = timeline.Of(GameEvents::NextStep); // 0: the start's Next; 1 to 5: the taps
    const auto& asks = timeline.Of(GameEvents::OnTutBtn);
    ASSERT_EQ(asks.size(), 5u);
    ASSERT_GE(taps.size(), 7u); // with the stray one
    const float chains[] = {3.3f, 2.05f, 0.5f, 2.0f, 2.0f};
    std::vector<float> tapTimes = {taps[1]};
    for (std::size_t i = 3; i < taps.size(); ++i)
        tapTimes.push_back(taps[i]); // taps[2] is the stray one
    for (int i = 0; i < 5; ++i) {
        const float asked = i < 4 ? asks[i + 1] : timeline.Of(GameEvents::OnNextBtn)[1];
        EXPECT_GE(asked - tapTimes[i], chains[i] - Frame) << "chain " << i;
        EXPECT_LE(asked - tapTimes[i], chains[i] + 8 * Frame) << "chain " << i;
    }

    // Next: under the fade the talk set-up and the character, then a second and seven lines.
    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::OnReward) > 0; }, 60));
    const float next = timeline.Of(GameEvents::NextStep).back();
    const float talk = timeline.Of(GameEvents::OnReward)[0] - next;
    const float spoken = Sum(std::vector<float>(clips.begin() + 1, clips.end()));
    EXPECT_GE(talk, 0.5f + 1 + spoken);
    EXPECT_LE(talk, 0.5f + 1 + spoken + 7 * 1.5f);
    EXPECT_FALSE(story->step0->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(story->step1->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(story->character->GetGameObject()->ActiveSelf());
    EXPECT_EQ(story->character->LocalPosition(), (engine::Vector3{-2.27f, -0.17f, 0}));
    EXPECT_EQ(story->character->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0}));

    ASSERT_TRUE(player.PlayUntil([&] { return events.Count(GameEvents::UpdateChapter) > 0; }, 60));
    EXPECT_EQ(events.Count(GameEvents::DressUp), 1);
    EXPECT_EQ(events.Count(GameEvents::OnReward), 1);
    EXPECT_EQ(events.Count(GameEvents::UpdateFinishTime), 1);
    EXPECT_EQ(User().CurrentChapter, 6);
    ExpectNoErrors();
}

struct Leave {
    const char* name;
    int tap;       // the tap the chain starts from, 1 to 5
    float seconds; // after it
};

void PrintTo(const Leave& c, std::ostream* os) {
    *os << c.name;
}

class Chapter5LeaveTest : public Chapter5Test, public ::testing::WithParamInterface<Leave> {};

TEST_P(Chapter5LeaveTest, LeavingMidChainEndsItsTweensAndDelaysAndLeavesNothingBehind) {
    const Leave c = GetParam();
    Timeline timeline;
    AutoPlayer player;
    Start();
    // The start's Next, then the taps up to this chain's.
    ASSERT_TRUE(player.PlayUntil([&] { return timeline.Count(GameEvents::NextStep) == 1 + c.tap; }, 60));
    player.playing = false;
    engine::Engine::StepSeconds(c.seconds, Dt);
    ASSERT_GT(engine::Tweens::ActiveCount(), 0) << "the chain is running";
    const int asked = timeline.Count(GameEvents::OnTutBtn) + timeline.Count(GameEvents::OnNextBtn);
    const int offs = timeline.Count(GameEvents::OffTutBtn);

    chapters->DestroyChapter();
    Frames(1);
    EXPECT_GT(timeline.Count(GameEvents::OffTutBtn), offs) << "the catcher is sent away";
    ExpectNothingLeftBehind(timeline, asked);
}

INSTANTIATE_TEST_SUITE_P(Chains, Chapter5LeaveTest,
                         ::testing::Values(Leave{"SaltOnItsWay", 1, 0.3f},
                                           Leave{"SeasoningFadingIn", 1, 2.0f},
                                           Leave{"OilsQuarterSecondPause", 2, 1.4f},
                                           Leave{"MeatInTheAir", 3, 0.2f}, Leave{"ThirdVegetable", 4, 1.2f},
                                           Leave{"YolkFalling", 5, 1.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storytest
