// The chapter state machine on the real templates: which state comes first, each state once, the
// story's wait for the ad and the fade, and what a chapter left in the middle leaves behind.
#include "StoryTestSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"
#include "platform/ads/InterAdCloseReason.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

// A null state counts as off. Only the object's own flag is read, so a state under an inactive
// parent can still be on.
bool On(const engine::Component* state) {
    return state && state->GetGameObject()->ActiveSelf();
}

// `isNewChapter` is true when the chapter follows straight on from the one before and false when
// it is opened from the lobby; `intro` says whether the intro page is expected first.
struct FirstState {
    int chapter;
    bool isNewChapter;
    bool intro;
};

class FirstStateTest : public StoryTest, public ::testing::WithParamInterface<FirstState> {};

TEST_P(FirstStateTest, IntroPageOnlyForAChapterOpenedFromTheLobby) {
    const FirstState c = GetParam();
    game::ChapterBase* chapter = StartChapter(c.chapter, c.isNewChapter);
    Frames(2);
    // Exactly one of the two opening states may be on: the intro page, or the start script when
    // there is no intro.
    EXPECT_EQ(On(chapter->newChapterStateController.get()), c.intro);
    EXPECT_EQ(On(chapter->startChapterStateController.get()), !c.intro);
    EXPECT_FALSE(On(chapter->storyStateController.get()));
    EXPECT_EQ(User().StoryDuration, 0);
}

// Chapter 0 goes without the intro page either way, while chapter 1 shows it only when
// `isNewChapter` is false.
INSTANTIATE_TEST_SUITE_P(Chapters, FirstStateTest,
                         ::testing::Values(FirstState{0, false, false}, FirstState{0, true, false},
                                           FirstState{1, false, true}, FirstState{1, true, false}),
                         [](const auto& info) {
                             return "Chapter" + std::to_string(info.param.chapter) +
                                    (info.param.isNewChapter ? "AfterTheLast" : "FromTheLobby");
                         });

TEST_F(StoryTest, WithoutAStartScriptTheChapterGoesStraightToTheDressUp) {
    EventLog events;
    game::ChapterBase* chapter = StartChapter(1, true);
    // The script has to go before the frames below, in which the chapter enters its first state.
    // Clearing the field as well leaves the chapter no pointer to the destroyed object.
    engine::Object::Destroy(chapter->startChapterStateController->GetGameObject());
    chapter->startChapterStateController = nullptr;
    Frames(2);
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 1);
    EXPECT_TRUE(chapter->chatBox->ActiveSelf());
    EXPECT_TRUE(chapter->characterController->GetGameObject()->ActiveSelf());
    ExpectNoErrors();
}

TEST_F(StoryTest, EachStateIsEnteredOnce) {
    // The log must exist before the chapter starts, or events raised during the start would be
    // missed.
    EventLog events;
    game::ChapterBase* chapter = StartChapter(1, true);
    Frames(2);
    // The second raise, in the same frame, must change nothing: the panel and the gift are still
    // set up once.
    EventManager::TriggerEvent(GameEvents::DressUp);
    EventManager::TriggerEvent(GameEvents::DressUp);
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 1);
    EXPECT_EQ(events.Count(GameEvents::SetupGiftStory), 1);
    EXPECT_FALSE(On(chapter->startChapterStateController.get()));
    Frames(40);
    // The dress-up pose.
    EXPECT_NEAR(chapter->characterController->GetTransform()->LocalPosition().y, 4.67f, 1e-3f);
    EXPECT_NEAR(chapter->characterController->GetTransform()->LocalScale().x, 0.7f, 1e-3f);

    EventManager::TriggerEvent(GameEvents::Story);
    // A repeated Story must not ask for a second ad. The request name ends in the chapter's
    // number.
    EventManager::TriggerEvent(GameEvents::Story);
    EXPECT_EQ(ads->interRequests, std::vector<std::string>{"end_dressup_1"});
    // A late StartChapter must not take the chapter back: 60 frames on, the panel has been hidden
    // once and the chat box, on during the dress-up, is off.
    EventManager::TriggerEvent(GameEvents::StartChapter);
    Frames(60);
    EXPECT_EQ(events.Count(GameEvents::HideDressUpPanel), 1);
    EXPECT_FALSE(chapter->chatBox->ActiveSelf());
}

TEST_F(StoryTest, StoryBeginsAfterTheAdAndTheFadeIn) {
    ads->ScriptInterstitial(platform::InterAdCloseReason::ShowSucceeded, 30);
    EventLog events;
    game::ChapterBase* chapter = StartChapter(0, true);
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    EventManager::TriggerEvent(GameEvents::Story);
    EXPECT_EQ(ads->interRequests, std::vector<std::string>{"end_dressup_0"});
    // The ad takes 30 frames and the fade about as many again, so the story is due around frame
    // 60: still off after 59, on after 62.
    Frames(30 + 29);
    EXPECT_FALSE(On(chapter->storyStateController.get()));
    Frames(3);
    EXPECT_TRUE(On(chapter->storyStateController.get()));
    EXPECT_EQ(events.Count(GameEvents::HideDressUpPanel), 1);
}

TEST_F(StoryTest, AChapterLeftDuringTheAdNeverPlaysItsStory) {
    ads->ScriptInterstitial(platform::InterAdCloseReason::ShowSucceeded, 30);
    EventLog events;
    StartChapter(1, true);
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    EventManager::TriggerEvent(GameEvents::Story);
    // The chapter goes while the ad is still up. The 120 frames then outlast both ad and fade, so
    // a callback left waiting has time to fire and must do nothing.
    chapters->DestroyChapter();
    Frames(120);
    EXPECT_EQ(events.Count(GameEvents::HideDressUpPanel), 0);
    ExpectNoErrors();
}

TEST_F(StoryTest, FinishShowsThePageAndPutsTheSceneAwayATenthLater) {
    game::ChapterBase* chapter = StartChapter(1, true);
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    EventManager::TriggerEvent(GameEvents::Story);
    // No ad is scripted here, so 40 frames are enough to get through the fade and into the story.
    Frames(40);
    ASSERT_TRUE(On(chapter->storyStateController.get()));
    EventManager::TriggerEvent(GameEvents::FinishChapter);
    EXPECT_TRUE(On(chapter->finishChapterStateController.get()));
    // A tenth of a second is six frames at 60 a second: the scene is still there after five and
    // gone after seven, while the finish page was up at once.
    Frames(5);
    EXPECT_TRUE(chapter->characterController->GetGameObject()->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(chapter->characterController->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(On(chapter->storyStateController.get()));

    // Left right after the finish: the tenth-of-a-second call finds nothing to do.
    chapter = StartChapter(1, true);
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    // Finish comes straight from the dress-up, with no story in between, and the chapter is
    // destroyed before a frame has passed, so the delayed call is still pending.
    EventManager::TriggerEvent(GameEvents::FinishChapter);
    chapters->DestroyChapter();
    Frames(20);
    ExpectNoErrors();
}

TEST_F(StoryTest, EventsAfterALeftChapterReachOnlyTheNextOne) {
    EventLog events;
    StartChapter(1, false);
    Frames(2);
    chapters->DestroyChapter();
    // Lets the destruction take effect before the events are raised.
    Frames(1);
    for (GameEvents e : {GameEvents::StartChapter, GameEvents::DressUp, GameEvents::Story, GameEvents::FinishChapter,
                         GameEvents::NextStep})
        EventManager::TriggerEvent(e);
    Frames(120);
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 0);
    // An ad request here would mean the destroyed chapter had still answered Story.
    EXPECT_TRUE(ads->interRequests.empty());

    game::ChapterBase* next = StartChapter(2, true);
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    // The log has been counting since before the first chapter, so a total of one shows that only
    // the new chapter answered.
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 1);
    EXPECT_EQ(next->chapterRef, 2);
    ExpectNoErrors();
}

} // namespace
} // namespace storytest
