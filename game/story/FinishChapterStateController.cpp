/*
 * Plays the closing page of a chapter as one timed routine: photo, diary items, page turn, items
 * of the next page, then the Next button. Start launches the routine, whose waits are matched by
 * hand to the tweens running beside it, so a changed tween length needs its wait changed too.
 * NextStep is listened for only after the last step, so an earlier one has no effect here. Disable
 * and destroy both leave through LeavePage.
 */
#include "game/story/FinishChapterStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/UserData.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/story/StoryHelpers.h"
#include "studio/flash/FlashScene.h"

#include <string>

namespace game {

using Action = EventManager::Action;
using engine::WaitForNextFrame;
using engine::WaitForSeconds;

void FinishChapterStateController::Start() {
    StartRoutine(Sequence());
}

void FinishChapterStateController::OnDisable() {
    LeavePage();
}

void FinishChapterStateController::OnDestroy() {
    LeavePage();
}

void FinishChapterStateController::LeavePage() {
    // Disable and destroy can both arrive for the same page; the flag lets the first do the work,
    // so OffCapture is not raised again by the second.
    if (left) return;
    left = true;
    EventManager::UnRegisterEvent(GameEvents::NextStep,
                                  Action::Bind<&FinishChapterStateController::UpdateChapterHandler>(this));
    EventManager::TriggerEvent(GameEvents::OffCapture);
    StopAllRoutines();
}

// An index past the end and an empty slot are treated alike: logged, then passed over so the page
// can go on. Both lists share one flag, so only the first missing item is reported.
void FinishChapterStateController::ShowItem(const std::vector<engine::Ref<engine::GameObject>>& items,
                                            std::size_t index, const char* field) {
    if (index < items.size() && items[index]) {
        items[index]->SetActive(true);
        return;
    }
    if (reportedMissing) return;
    reportedMissing = true;
    engine::Debug::LogError(std::string("[FinishChapterStateController] ") + field + "[" + std::to_string(index) +
                            "] is not set in the template; the page goes on without it.");
}

engine::Routine FinishChapterStateController::Sequence() {
    // Kept in a field so that the rating check at the end uses the chapter this page was opened
    // for, even if CurrentChapter changes meanwhile.
    chapterId = story::User().CurrentChapter;
    EventManager::TriggerEvent(GameEvents::UpdateFinishTime);
    EventManager::TriggerEvent(GameEvents::OnCapture);
    AudioSoManager::Instance().PlaySoundById(2, "Others", false);
    Kelu::Common::FlashScene::Instance().PlayFlash(0.1f);
    co_await WaitForSeconds{0.5f};

    EventManager::TriggerEvent(GameEvents::MoveCapture);
    if (currentChapter)
        engine::tween::MoveX(currentChapter.get(), -5, 3).SetEase(engine::Ease::OutQuad).SetLink(this);
    co_await WaitForNextFrame{};
    // Half a second longer than the three-second slide, so the first item appears on a page at
    // rest.
    co_await WaitForSeconds{3.5f};

    ShowItem(currentChapterItems, 0, "currentChapterItems");
    co_await WaitForSeconds{1.0f};
    ShowItem(currentChapterItems, 1, "currentChapterItems");
    co_await WaitForSeconds{timeShowDiaryText};
    ShowItem(currentChapterItems, 2, "currentChapterItems");
    co_await WaitForSeconds{2.0f};

    // Switched on before the turn starts, so the next page is already there as the current one
    // turns away.
    if (newChapter) newChapter->GetGameObject()->SetActive(true);
    if (currentChapter)
        engine::tween::Rotate(currentChapter.get(), {0, 180, 0}, 0.5f).SetEase(engine::Ease::Linear).SetLink(this);
    EventManager::TriggerEvent(GameEvents::OffCapture);
    co_await WaitForSeconds{0.5f};

    if (currentChapter) {
        // The sorting order changes between the two turns, when the page has reached 180 degrees.
        if (currentChapter->ChildCount() > 0)
            if (auto* sprite = currentChapter->GetChild(0)->GetGameObject()->GetComponent<engine::SpriteRenderer>())
                sprite->SetSortingOrder(10);
        engine::tween::Rotate(currentChapter.get(), {0, 255, 0}, 0.5f).SetEase(engine::Ease::OutQuad).SetLink(this);
    }
    co_await WaitForNextFrame{};
    co_await WaitForSeconds{0.5f};

    // The half-second turn to 255 degrees has had its time by now, so the page is not cut off in
    // mid-turn.
    if (currentChapter) currentChapter->GetGameObject()->SetActive(false);
    co_await WaitForSeconds{1.0f};

    ShowItem(newChapterItems, 0, "newChapterItems");
    co_await WaitForSeconds{0.5f};
    ShowItem(newChapterItems, 1, "newChapterItems");
    co_await WaitForSeconds{0.5f};

    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    // Not awaited, so the Next handler below is registered without waiting for the popup.
    CheckRating(chapterId).Forget();
    EventManager::RegisterEvent(GameEvents::NextStep,
                                Action::Bind<&FinishChapterStateController::UpdateChapterHandler>(this));
}

void FinishChapterStateController::UpdateChapterHandler() {
    // Dropped before UpdateChapter is raised, so a second NextStep cannot ask for another chapter
    // change.
    EventManager::UnRegisterEvent(GameEvents::NextStep,
                                  Action::Bind<&FinishChapterStateController::UpdateChapterHandler>(this));
    EventManager::TriggerEvent(GameEvents::UpdateChapter);
}

// Nobody awaits it, and it is not stopped with the page: a popup asked for stays asked for.
engine::Task<> FinishChapterStateController::CheckRating(int finishedChapter) {
    if (story::User().IsRating) co_return;
    // Finishing chapter 7 opens the popup, chapter 8 does not; a player who has already rated
    // returned above.
    for (int chapter : RatingChapters)
        if (chapter == finishedChapter) co_await Kelu::Common::SceneManagement::SceneProvider::Add("Rating");
}

} // namespace game
