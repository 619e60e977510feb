/*
 * Plays the slip on the banana as one coroutine. Start puts sofia off to the left, then
 * Conversation walks her in during the first line, drops both characters, speaks a line while they
 * lie there, stands them up, and finishes with four lines and the OnReward event. Tweens within a
 * step run side by side and are not awaited; a fixed wait follows each group.
 */
#include "game/chapters/chapter4/Story4.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using story::At;

void Story4::Start() {
    sofia->SetLocalPosition({-15, -0.23f, 0});
    sofia->SetLocalScale({0.5f, 0.5f, 0});
    valiSofia->GetGameObject()->SetActive(true);
    StartRoutine(Conversation());
}

engine::Routine Story4::Conversation() {
    namespace tw = engine::tween;
    // She talks as she walks in.
    story::Walk(this, sofia.get(), {-2.41f, -0.23f, 0});
    co_await story::Say(At(chatPos, 0, "chatPos"), true, 6);

    // The fall starts when the line ends, however far the walk has gone: what is left of it would
    // fight the fall's own move and rotation.
    engine::Tweens::Kill(sofia.get());
    // Moved under the scene's own transform before the fall, so sofia's drop and turn do not take
    // the suitcase with them.
    valiSofia->SetParent(GetTransform(), true);
    tw::LocalJump(banana.get(), {-4.38f, -3.65f, 0}, 1, 1, 1).SetLink(this);
    tw::LocalMove(sofia.get(), {-0.21f, -2.74f, 0}, 1).SetLink(this);
    tw::LocalRotate(sofia.get(), {0, 0, -75}, 1).SetLink(this);
    tw::LocalMove(ken.get(), {0.54f, -2.82f, 0}, 1).SetLink(this);
    tw::LocalRotate(ken.get(), {0, 0, -90}, 1).SetLink(this);
    // The fall's tweens last 1 s, so 0.2 s passes before the next line.
    co_await engine::WaitForSeconds{1.2f};

    co_await story::Say(At(chatPos, 1, "chatPos"), true, 7);
    // Sofia gets up at the walk's target, (-2.41, -0.23), even if the walk was cut short before
    // she reached it.
    tw::LocalMove(sofia.get(), {-2.41f, -0.23f, 0}, 1).SetLink(this);
    tw::LocalMove(ken.get(), {0.97f, 0, 0}, 1).SetLink(this);
    tw::LocalRotate(sofia.get(), {0, 0, 0}, 1).SetLink(this);
    tw::LocalRotate(ken.get(), {0, 0, 0}, 1).SetLink(this);
    co_await engine::WaitForSeconds{1.2f};

    co_await chapters::SayLines(chatPos, {{2, false, 8}, {2, false, 9}, {3, true, 10}, {2, false, 11}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story4::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
