/*
 * Runs the story scene as one routine: the character is placed, the manager walks in, four lines
 * are said, three boys walk in, four more lines follow, and the reward is raised. Walks and tweens
 * are started without being awaited, so fixed pauses keep the talk behind them.
 */
#include "game/chapters/chapter0/StoryState0.h"

#include "engine/core/Transform.h"
#include "game/chapters/ChapterLines.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/others/TweenCustom.h"
#include "game/story/StoryHelpers.h"

namespace game {

using engine::WaitForSeconds;

void StoryState0::Start() {
    StartRoutine(Conversation());
}

void StoryState0::ConversationHandler() {
    StartRoutine(Conversation());
}

engine::Routine StoryState0::Conversation() {
    co_await engine::WaitForNextFrame{};
    engine::Transform* character = mainCharacterController->GetTransform();
    character->SetLocalPosition(charPos);
    // Half scale matches the side characters, which Person builds at the same scale.
    character->SetLocalScale({0.5f, 0.5f, 0.5f});
    story::Walk(this, manager.get(), managerPos);
    co_await WaitForSeconds{3.1f};

    co_await chapters::SayLines(chatPos, {{0, false, 2}, {1, true, 3}, {0, false, 4}, {0, false, 5}});

    // Shake, move and the three walks overlap; the one pause below covers them all.
    TweenCustom::Shake(character, 0.3f, 3, 3, nullptr, this);
    TweenCustom::Move(character, charPos2, 0.9f, engine::Ease::OutQuad, nullptr, this);
    story::Walk(this, boy1.get(), boy1Pos);
    story::Walk(this, boy2.get(), boy2Pos);
    story::Walk(this, boy3.get(), boy3Pos);
    co_await WaitForSeconds{3.1f};

    co_await chapters::SayLines(chatPos, {{2, true, 6}, {2, true, 7}, {0, false, 8}, {2, true, 9}});
    co_await WaitForSeconds{1.0f};
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void StoryState0::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
