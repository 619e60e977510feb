/*
 * Shows the character in her last outfit and speaks four lines from a coroutine, then makes Next
 * lead to NextDressUpState, which flashes into the dress-up and puts the suitcase away. CleanUp
 * takes back the coroutine, the chat and the Next handler; both OnDisable and OnDestroy call it,
 * so it has to tolerate running twice.
 */
#include "game/chapters/chapter3/StartChapter3.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter3::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    StartRoutine(Conversation());
}

engine::Routine StartChapter3::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await chapters::SayLines(chatPos, {{0, false, 0}, {1, true, 1}, {1, true, 2}, {0, false, 3}});
    // Hooked up after the last line, so Next cannot lead into the dress-up in mid-talk.
    story::AskNext(Action::Bind<&StartChapter3::NextDressUpState>(this));
}

void StartChapter3::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter3::NextDressUpState>(
        this, [this] { vali->GetGameObject()->SetActive(false); });
}

// Also at the dress-up, which switches this scene off with no line running: the bubble is left alone.
void StartChapter3::CleanUp() {
    StopAllRoutines();
    story::StopChat();
    // Bind builds a fresh Action here, so the removal relies on matching by method and object.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter3::NextDressUpState>(this));
}

void StartChapter3::OnDisable() {
    CleanUp();
}

void StartChapter3::OnDestroy() {
    CleanUp();
}

} // namespace game
