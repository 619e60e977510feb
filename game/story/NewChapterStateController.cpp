/*
 * Holds the title page until a NextStep event, then zooms it and raises StartChapter from the
 * flash's callback, which ChapterBase answers by entering the start scene. Disabling the page
 * removes the NextStep handler too.
 */
#include "game/story/NewChapterStateController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void NewChapterStateController::Start() {
    StartRoutine(ShowNextButton());
    // At once, so that a step raised before the button shows already turns the page.
    EventManager::RegisterEvent(GameEvents::NextStep, Action::Bind<&NewChapterStateController::NextStartChapter>(this));
}

void NewChapterStateController::OnDisable() {
    EventManager::UnRegisterEvent(GameEvents::NextStep,
                                  Action::Bind<&NewChapterStateController::NextStartChapter>(this));
}

engine::Routine NewChapterStateController::ShowNextButton() {
    co_await engine::WaitForSeconds{1.0f};
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
}

void NewChapterStateController::NextStartChapter() {
    // The zoom and the flash are both given half a second and start together. The zoom's end
    // switches off this page, and the flash's callback moves the chapter on.
    engine::tween::Scale(GetTransform(), 3.0f, 0.5f).SetLink(this).OnComplete([this] {
        GetGameObject()->SetActive(false);
    });
    story::PlayFlash(this, 0.5f, [this] {
        EventManager::UnRegisterEvent(GameEvents::NextStep,
                                      Action::Bind<&NewChapterStateController::NextStartChapter>(this));
        EventManager::TriggerEvent(GameEvents::StartChapter);
    });
}

} // namespace game
