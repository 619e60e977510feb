// The intro page, the finish page and the photo, on the real templates in the game scene.
#include "StoryTestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controllers/ScreenShotController.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

using engine::Debug;
using engine::LogLevel;

// Frames until `done`, counting; -1 when it never came within `max`.
int FramesUntil(const std::function<bool()>& done, int max = 2000) {
    for (int i = 0; i < max; ++i) {
        // Tested before each step, so 0 means the condition already held and n means that n frames
        // were stepped.
        if (done()) return i;
        engine::Engine::Step(Dt);
    }
    // A caller that expects a frame count near 30 or 60 fails on this value, so a missing event
    // needs no check of its own.
    return -1;
}

TEST_F(StoryTest, IntroPageShowsNextAfterASecondAndHandsOverUnderTheFade) {
    EventLog events;
    game::ChapterBase* chapter = StartChapter(1, false);
    auto* page = chapter->newChapterStateController.get();
    Frames(1);
    ASSERT_TRUE(page->GetGameObject()->ActiveSelf());
    // A step from elsewhere before the button shows already turns the page.
    Frames(30);
    // About half a second has passed, and the button is due at one second, so the step below comes
    // before it.
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 0);
    EventManager::TriggerEvent(GameEvents::NextStep);
    const int covered = FramesUntil([&] { return events.Count(GameEvents::StartChapter) > 0; });
    EXPECT_NEAR(covered, 30, 1) << "at the covered moment, 0.5 s after the tap";
    EXPECT_EQ(events.Count(GameEvents::StartChapter), 1);
    EXPECT_TRUE(chapter->startChapterStateController->GetGameObject()->ActiveSelf());
    // Runs on past the end of the fade, to catch a second hand-over and to let the page reach its
    // final scale.
    Frames(60);
    EXPECT_EQ(events.Count(GameEvents::StartChapter), 1);
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(page->GetTransform()->LocalScale().x, 3, 1e-4f);

    // Untouched, the Next button comes at 1 s.
    game::ChapterBase* other = StartChapter(2, false);
    Frames(1);
    ASSERT_TRUE(other->newChapterStateController->GetGameObject()->ActiveSelf());
    // The log spans both chapters. Had the first page still raised its Next button after being
    // turned early, the count would already be above zero and this would give 0 instead of about
    // 60.
    const int shown = FramesUntil([&] { return events.Count(GameEvents::OnNextBtn) > 0; });
    EXPECT_NEAR(shown, 60, 1);
}

class FinishPageTest : public StoryTest {
protected:
    // The chapter at its finish page, as the reward bar's claim leaves it.
    game::FinishChapterStateController* Finish(int chapter) {
        game::ChapterBase* live = StartChapter(chapter, true);
        Frames(2);
        // The chapter is taken through dressing up before it is finished, the order in which play
        // reaches this page.
        EventManager::TriggerEvent(GameEvents::DressUp);
        EventManager::TriggerEvent(GameEvents::FinishChapter);
        return live->finishChapterStateController.get();
    }
};

TEST_F(FinishPageTest, TimelineBooksPhotographsRevealsAndWaitsForNext) {
    EventLog events;
    // Booking advances the chapter, as the game controller does.
    EventManager::RegisterEvent(GameEvents::UpdateFinishTime, EventManager::Action([] { ++User().CurrentChapter; }));
    // The booking handler above must be registered before this call, since the booking is already
    // counted one frame after it.
    auto* page = Finish(1);
    Frames(1);
    // By now the handler has moved CurrentChapter from 1 to 2, so a page that took its number
    // after raising the event would hold 2.
    EXPECT_EQ(page->chapterId, 1) << "read before the booking";
    EXPECT_EQ(events.Count(GameEvents::UpdateFinishTime), 1);
    EXPECT_EQ(events.Count(GameEvents::OnCapture), 1);
    const float start = engine::Time::CurrentTime();
    // Gives the time since `start`, not since the previous call, so the calls must follow the
    // order of the timeline. A condition that never holds uses up the 2000 frames and gives a time
    // far beyond any expected one.
    auto at = [&](const std::function<bool()>& done) {
        FramesUntil(done);
        return engine::Time::CurrentTime() - start;
    };
    EXPECT_NEAR(at([&] { return events.Count(GameEvents::MoveCapture) > 0; }), 0.5f, 0.05f);
    EXPECT_NEAR(at([&] { return page->currentChapterItems[0]->ActiveSelf(); }), 4.0f, 0.06f);
    EXPECT_NEAR(at([&] { return page->currentChapterItems[1]->ActiveSelf(); }), 5.0f, 0.06f);
    EXPECT_NEAR(at([&] { return page->currentChapterItems[2]->ActiveSelf(); }), 8.0f, 0.06f);
    EXPECT_NEAR(at([&] { return page->newChapter->GetGameObject()->ActiveSelf(); }), 10.0f, 0.06f);
    // Sent at about 10 s, while the timeline still runs; the zero count of UpdateChapter further
    // down shows that it was ignored and not kept for later.
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_NEAR(at([&] { return page->newChapterItems[1]->ActiveSelf(); }), 12.5f, 0.1f);
    EXPECT_FALSE(page->currentChapter->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(at([&] { return events.Count(GameEvents::OnNextBtn) > 0; }), 13.0f, 0.1f);
    EXPECT_EQ(events.Count(GameEvents::UpdateChapter), 0) << "a step during the timeline does nothing";
    // The first step after the Next button hands over to the next chapter, and the second must not
    // do so again.
    EventManager::TriggerEvent(GameEvents::NextStep);
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(events.Count(GameEvents::UpdateChapter), 1);
}

TEST_F(FinishPageTest, LeavingDuringTheTimelineHidesThePhotoAndHandsNothingOver) {
    EventLog events;
    Finish(2);
    // About 3.3 s in: the photo has begun to move at 0.5 s, but the first diary line, due at 4 s,
    // has not come.
    Frames(200);
    chapters->DestroyChapter();
    Frames(1);
    EXPECT_EQ(events.Count(GameEvents::OffCapture), 1);
    // The photo belongs to the scene and outlives the destroyed chapter, so the page has to hide
    // it on leaving.
    auto* photo = engine::FindObjectOfType<game::ScreenShotController>();
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->maskSp->GetGameObject()->ActiveSelf());
    // Fifteen seconds more goes past the 13 s at which the timeline would end, so a step left
    // running would show up in the counts.
    Frames(900);
    EventManager::TriggerEvent(GameEvents::NextStep);
    EXPECT_EQ(events.Count(GameEvents::UpdateChapter), 0);
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 0);
}

TEST_F(FinishPageTest, APageWithTooFewDiaryLinesSaysSoOnceAndGoesOn) {
    EventLog events;
    game::ChapterBase* live = StartChapter(1, true);
    auto* page = live->finishChapterStateController.get();
    // The timeline reads three current lines and at least two new ones. The lists are cut before
    // FinishChapter so that it meets them short.
    page->currentChapterItems.resize(1);
    page->newChapterItems.clear();
    Frames(2);
    EventManager::TriggerEvent(GameEvents::DressUp);
    EventManager::TriggerEvent(GameEvents::FinishChapter);
    // Fourteen seconds, just past the Next button at 13 s: the timeline must reach its end without
    // the lines.
    Frames(14 * 60);
    EXPECT_EQ(events.Count(GameEvents::OnNextBtn), 1);
    // Both lists are too short, yet one error covers them.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "[FinishChapterStateController]"), 1);
}

struct RatingCase {
    int chapter;
    bool rated;
    bool asks;
};

// FinishPageTest already brings in the test base class, so just the parameter interface is added
// here.
class RatingTest : public FinishPageTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, RatingPopupAfterTheListedChaptersUntilRated) {
    const RatingCase c = GetParam();
    User().IsRating = c.rated;
    Finish(c.chapter);
    Frames(14 * 60);
    // Asking counts either way: if the popup scene is registered it is loaded, and if not, the
    // attempt leaves an error that names it.
    const bool asked = Debug::Contains(LogLevel::Error, "Scene 'Rating'") || engine::SceneManager::IsLoaded("Rating");
    EXPECT_EQ(asked, c.asks);
}

INSTANTIATE_TEST_SUITE_P(Chapters, RatingTest,
                         ::testing::Values(RatingCase{1, false, true}, RatingCase{2, false, false},
                                           RatingCase{1, true, false}),
                         [](const auto& info) {
                             // Yields Chapter1NotRated, Chapter2NotRated and Chapter1Rated; test
                             // names must be unique and hold no spaces or punctuation.
                             return "Chapter" + std::to_string(info.param.chapter) +
                                    (info.param.rated ? "Rated" : "NotRated");
                         });

TEST_F(StoryTest, EachPhotoReplacesTheLastAndTheFrameResets) {
    auto* photo = engine::FindObjectOfType<game::ScreenShotController>();
    ASSERT_NE(photo, nullptr);
    EventManager::TriggerEvent(GameEvents::OnCapture);
    auto first = photo->PhotoTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 1024);
    EXPECT_EQ(photo->sp->Sprite()->GetTexture(), first);
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    Frames(30);
    // Shows that the frame has really left the origin, without which the reset checked after the
    // next photo would prove nothing.
    EXPECT_NE(photo->maskSp->LocalPosition(), engine::Vector3(0, 0, 0));

    EventManager::TriggerEvent(GameEvents::OnCapture);
    // Checked before a frame is stepped: taking a photo resets the frame at once, even when the
    // last move has not finished.
    EXPECT_FLOAT_EQ(photo->maskSp->LocalScale().x, 2.109375f);
    EXPECT_EQ(photo->maskSp->LocalPosition(), engine::Vector3(0, 0, 0));
    Frames(1);
    EXPECT_TRUE(first->IsDestroyed()) << "the previous photo goes";
    EXPECT_NE(photo->PhotoTexture(), first);

    // Hidden mid-animation: the photo goes, the tweens finish on the hidden frame.
    EventManager::TriggerEvent(GameEvents::MoveCapture);
    Frames(10);
    // Kept before OffCapture, because the controller lets go of its photo there and the texture
    // could not be checked afterwards.
    auto second = photo->PhotoTexture();
    EventManager::TriggerEvent(GameEvents::OffCapture);
    Frames(1);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_FALSE(photo->sp->Sprite());
    EXPECT_FALSE(photo->maskSp->GetGameObject()->ActiveSelf());
    // Long enough for the tweens to end; the sorting order they leave must be right although the
    // frame is hidden.
    Frames(200);
    EXPECT_EQ(photo->sp->SortingOrder(), 3);
}

} // namespace
} // namespace storytest
