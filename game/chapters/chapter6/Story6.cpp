#include "game/chapters/chapter6/Story6.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

void Story6::Start() {
    sofia->SetLocalPosition({-2.2f, -0.86f, 0});
    sofia->SetLocalScale({0.55f, 0.55f, 0});
    sofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story6::Conversation() {
    // Each triple gives the chatPos element, the flip flag and the line id.
    co_await chapters::SayLines(chatPos, {{1, true, 6},
                                          {0, false, 7},
                                          {0, false, 8},
                                          {1, true, 9},
                                          {0, false, 10},
                                          {1, true, 11},
                                          {0, false, 12},
                                          {1, true, 13}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story6::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
