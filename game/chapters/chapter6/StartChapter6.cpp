/*
 * Shows the character masked and in her last outfit, speaks six lines from a coroutine, then
 * offers Next, which flashes into the dress-up. OnDestroy closes the chat, stops the coroutine and
 * removes the Next handler, whichever point the scene had reached.
 */
#include "game/chapters/chapter6/StartChapter6.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter6::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    // She is seen in the mirror only; the dress-up takes the mask off.
    mainCharacterController->OnMask(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter6::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await chapters::SayLines(
        chatPos, {{0, false, 0}, {1, true, 1}, {1, true, 2}, {0, false, 3}, {1, true, 4}, {1, true, 5}});
    story::AskNext(Action::Bind<&StartChapter6::NextDressUpState>(this));
}

void StartChapter6::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter6::NextDressUpState>(this);
}

void StartChapter6::OnDestroy() {
    story::StopChat();
    StopAllRoutines();
    // Needed when the scene goes while Next is still waiting; otherwise the event would keep a
    // handler bound to a destroyed script.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter6::NextDressUpState>(this));
}

} // namespace game
