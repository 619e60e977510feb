#include "game/chapters/chapter6/StartChapter6.h"

#include "engine/core/GameObject.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;
using story::At;

void StartChapter6::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    // She is seen in the mirror only; the dress-up takes the mask off.
    mainCharacterController->OnMask(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter6::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 0);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 1);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 2);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 3);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 4);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 5);
    story::AskNext(Action::Bind<&StartChapter6::NextDressUpState>(this));
}

void StartChapter6::NextDressUpState() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter6::NextDressUpState>(this));
    story::PlayFlash(this, 0.5f, [] { EventManager::TriggerEvent(GameEvents::DressUp); });
}

void StartChapter6::OnDestroy() {
    story::StopChat();
    StopAllRoutines();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter6::NextDressUpState>(this));
}

} // namespace game
