#include "game/chapters/chapter8/Story8.h"

#include "engine/core/GameObject.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using story::At;

void Story8::Start() {
    sofia->SetLocalPosition({-1.68f, 0.5f, 0});
    sofia->SetLocalScale({0.45f, 0.45f, 0});
    sofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story8::Conversation() {
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 5);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 6);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 7);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 8);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 9);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 10);
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story8::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
