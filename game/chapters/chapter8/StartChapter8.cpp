#include "game/chapters/chapter8/StartChapter8.h"

#include "engine/core/GameObject.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;
using story::At;

void StartChapter8::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter8::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 0);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 1);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 2);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 3);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 4);
    story::AskNext(Action::Bind<&StartChapter8::NextDressUpState>(this));
}

void StartChapter8::NextDressUpState() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter8::NextDressUpState>(this));
    story::PlayFlash(this, 0.5f, [] { EventManager::TriggerEvent(GameEvents::DressUp); });
}

void StartChapter8::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter8::NextDressUpState>(this));
}

} // namespace game
