/*
 * Plays the scene as one coroutine begun in Start: two walks, tweens that throw the suitcases and
 * glasses, a short step by sofia, six lines of talk, then the OnReward event. Of the motions, just
 * the glasses' landing is awaited; the others are covered by fixed waits, so changing a duration
 * means checking the wait after it. OnDestroy ends the coroutine and the chat.
 */
#include "game/chapters/chapter2/Story2.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/others/TweenCustom.h"
#include "game/story/StoryHelpers.h"

namespace game {

using engine::Ease;

void Story2::Start() {
    StartRoutine(Conversation());
}

engine::Routine Story2::Conversation() {
    co_await engine::WaitForNextFrame{};
    sofia->SetLocalPosition({-15, -0.88f, 0});
    valiSofia->GetGameObject()->SetActive(true);
    sofia->SetLocalScale({0.5f, 0.5f, 0.5f});
    story::Walk(this, ken.get(), kenPos);
    story::Walk(this, sofia.get(), charPos);
    co_await engine::WaitForSeconds{3.1f};

    namespace tw = engine::tween;
    tw::LocalRotate(valiKen.get(), {0, 0, 90}, 0.5f).SetEase(Ease::OutBack).SetLink(this);
    tw::LocalMove(valiKen.get(), {-2.45f, -6.19f, 0}, 0.5f).SetEase(Ease::OutBack).SetLink(this);
    tw::LocalRotate(valiSofia.get(), {0, 0, -70}, 0.5f).SetEase(Ease::OutBack).SetLink(this);
    tw::LocalMove(valiSofia.get(), {-1.73f, -4.35f, 0}, 0.5f).SetEase(Ease::OutBack).SetLink(this);
    tw::LocalRotate(glasses.get(), {0, 0, -30}, 1).SetEase(Ease::OutBack).SetLink(this);
    // Two moves of the glasses run side by side and the later one writes last, as the scene was made.
    tw::LocalMove(glasses.get(), {4.07f, -6.2f, 0}, 1).SetEase(Ease::OutBack).SetLink(this);
    // This 1 s landing starts together with the 0.5 s suitcase tweens, so awaiting it alone covers
    // them as well.
    engine::Tween landing = tw::LocalMove(glasses.get(), {4.07f, -6.2f, 0}, 1).SetEase(Ease::OutQuad).SetLink(this);
    co_await landing;

    // The suitcase goes under this scene's own transform before sofia moves, so her step to
    // charPos1 cannot carry it along.
    valiSofia->SetParent(GetTransform(), true);
    TweenCustom::Move(sofia.get(), charPos1, 0.3f, Ease::OutQuad, nullptr, this);
    // The step takes 0.3 s, which leaves 0.1 s of stillness before the first line.
    co_await engine::WaitForSeconds{0.4f};

    co_await chapters::SayLines(
        chatPos, {{0, false, 3}, {1, true, 4}, {0, false, 5}, {1, true, 6}, {1, true, 7}, {0, false, 8}});
    co_await engine::WaitForSeconds{1.0f};
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story2::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
}

} // namespace game
