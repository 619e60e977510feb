#include "game/chapters/chapter7/StartChapter7.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter7::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter7::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await story::Say(chatPos, false, 0);
    story::AskNext(Action::Bind<&StartChapter7::NextDressUpState>(this));
}

void StartChapter7::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter7::NextDressUpState>(this);
}

// The dress-up switches this scene off long after its one line has closed: stopping the chat then
// leaves the hidden bubble alone.
void StartChapter7::OnDisable() {
    StopAllRoutines();
    story::StopChat();
}

void StartChapter7::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter7::NextDressUpState>(this));
}

} // namespace game
