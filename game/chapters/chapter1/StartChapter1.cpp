#include "game/chapters/chapter1/StartChapter1.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void StartChapter1::Start() {
    characterController->GetGameObject()->SetActive(true);
    StartRoutine(ShowChat());
}

engine::Routine StartChapter1::ShowChat() {
    co_await chapters::SayLines(chatPos, {{0, true, 0}, {1, false, 1}});
    // Asked for only after both lines, so Next can't cut the talk short.
    story::AskNext(Action::Bind<&StartChapter1::NextDressUpState>(this));
}

void StartChapter1::NextDressUpState() {
    // The handler is named as a template argument so that the helper can take exactly this one off
    // the bus.
    chapters::FlashIntoDressUp<&StartChapter1::NextDressUpState>(this);
}

void StartChapter1::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    // Needed when the scene goes before Next was pressed.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter1::NextDressUpState>(this));
}

} // namespace game
