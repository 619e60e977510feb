#include "game/chapters/chapter9/Story9.h"

#include "engine/core/GameObject.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

void Story9::Start() {
    // Out from under the start scene, which the dress-up has switched off, where they stand.
    step3->SetParent(GetTransform(), true);
    cat->SetParent(GetTransform(), true);
    sofia->SetLocalPosition({-2.47f, -0.42f, 0});
    sofia->SetLocalScale({0.6f, 0.6f, 0});
    sofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story9::Conversation() {
    co_await chapters::SayLines(chatPos, {{0, false, 7}, {1, true, 8}, {0, false, 9}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story9::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
