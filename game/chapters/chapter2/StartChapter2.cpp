/*
 * Leads through talk, mini-game, talk and dress-up, with NextStep as the one signal between them.
 * Each handler leaves the bus before the following one is registered, so one press moves the scene
 * one step. The change between talk and mini-game happens under a flash, which hides the swap of
 * objects.
 */
#include "game/chapters/chapter2/StartChapter2.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter2::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    StartRoutine(ShowChat());
}

engine::Routine StartChapter2::ShowChat() {
    co_await story::Say(chatPos, false, 0);
    co_await story::Say(chatPos, false, 1);
    story::AskNext(Action::Bind<&StartChapter2::MiniGame>(this));
}

// The character and step1 are shown together and step2 is their opposite, so one flag keeps the
// two halves from being visible at once.
void StartChapter2::SetTalkShown(bool talk) {
    mainCharacterController->GetGameObject()->SetActive(talk);
    step1->SetActive(talk);
    step2->SetActive(!talk);
}

void StartChapter2::MiniGame() {
    // Taken off before the flash, so pressing again during it doesn't start it twice.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::MiniGame>(this));
    story::PlayFlash(this, 0.3f, [this] {
        SetTalkShown(false);
        // The Next button that takes this step shows only once the mini-game is done.
        EventManager::RegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::EndMiniGame>(this));
    });
}

void StartChapter2::EndMiniGame() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::EndMiniGame>(this));
    story::PlayFlash(
        this, 0.3f, [this] { SetTalkShown(true); }, [this] { StartRoutine(Conversation2()); });
}

engine::Routine StartChapter2::Conversation2() {
    co_await story::Say(chatPos, false, 2);
    story::AskNext(Action::Bind<&StartChapter2::NextDressUpState>(this));
}

void StartChapter2::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter2::NextDressUpState>(this);
}

void StartChapter2::OnDestroy() {
    story::StopChat();
    StopAllRoutines();
    // Which of the three is registered depends on how far the scene got, so all are removed.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::MiniGame>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::EndMiniGame>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter2::NextDressUpState>(this));
}

} // namespace game
