#include "game/chapters/chapter8/StartChapter8.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter8::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter8::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await chapters::SayLines(chatPos,
                                {{1, true, 0}, {0, false, 1}, {1, true, 2}, {0, false, 3}, {1, true, 4}});
    // NextDressUpState is not registered before the last line is over.
    story::AskNext(Action::Bind<&StartChapter8::NextDressUpState>(this));
}

void StartChapter8::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter8::NextDressUpState>(this);
}

void StartChapter8::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter8::NextDressUpState>(this));
}

} // namespace game
