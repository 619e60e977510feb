#include "game/chapters/chapter8/Story8.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

void Story8::Start() {
    sofia->SetLocalPosition({-1.68f, 0.5f, 0});
    sofia->SetLocalScale({0.45f, 0.45f, 0});
    sofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story8::Conversation() {
    co_await chapters::SayLines(
        chatPos, {{0, false, 5}, {1, true, 6}, {1, true, 7}, {0, false, 8}, {1, true, 9}, {0, false, 10}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story8::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
