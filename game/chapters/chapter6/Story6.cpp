#include "game/chapters/chapter6/Story6.h"

#include "engine/core/GameObject.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using story::At;

void Story6::Start() {
    sofia->SetLocalPosition({-2.2f, -0.86f, 0});
    sofia->SetLocalScale({0.55f, 0.55f, 0});
    sofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story6::Conversation() {
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 6);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 7);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 8);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 9);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 10);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 11);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 12);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 13);
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story6::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
