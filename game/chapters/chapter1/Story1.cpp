/*
 * Runs chapter 1's story as one routine: the character is placed at half scale, the manager walks
 * in, five lines alternate between two chat positions, and the reward is raised a second after the
 * last.
 */
#include "game/chapters/chapter1/Story1.h"

#include "engine/core/Transform.h"
#include "game/chapters/ChapterLines.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

void Story1::Start() {
    StartRoutine(Conversation());
}

void Story1::ConversationHandler() {
    StartRoutine(Conversation());
}

engine::Routine Story1::Conversation() {
    co_await engine::WaitForNextFrame{};
    engine::Transform* character = mainCharacterController->GetTransform();
    character->SetLocalPosition(charPos);
    character->SetLocalScale({0.5f, 0.5f, 0.5f});
    story::Walk(this, manager.get(), managerPos);
    // The walk isn't awaited, so this pause holds the first line back.
    co_await engine::WaitForSeconds{3.1f};

    co_await chapters::SayLines(chatPos,
                                {{0, true, 2}, {1, false, 3}, {0, true, 4}, {1, false, 5}, {0, true, 6}});
    co_await engine::WaitForSeconds{1.0f};
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story1::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
