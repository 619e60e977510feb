/*
 * Shows the character in her last outfit, speaks one line from a coroutine and then offers Next,
 * which flashes into the dress-up and turns the mask off. OnDestroy takes back the coroutine, the
 * chat and the Next handler.
 */
#include "game/chapters/chapter5/StartChapter5.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter5::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter5::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await story::Say(chatPos, false, 0);
    // Reached once the line is over; a scene destroyed earlier has not registered this handler
    // yet.
    story::AskNext(Action::Bind<&StartChapter5::NextDressUpState>(this));
}

void StartChapter5::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter5::NextDressUpState>(
        this, [this] { mainCharacterController->OnMask(false); });
}

void StartChapter5::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter5::NextDressUpState>(this));
}

} // namespace game
