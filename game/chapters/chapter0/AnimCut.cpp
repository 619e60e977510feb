/*
 * Plays the cut as a timed chain: blades and particles start, the scissors pass the waypoints, the
 * paper slides off and fades, then two lines lead to the DressUp event. The steps are handed on by
 * a delayed call and a tween's completion, not by a per-frame update, so their durations must fit
 * together. Init has to run before CutAnim, and CreateChar calls them in that order.
 */
#include "game/chapters/chapter0/AnimCut.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using engine::Ease;

// Only places the character; nothing moves until CutAnim. Position and scale are set after the
// reset event, so they are the last values written here.
void AnimCut::Init() {
    if (character) character->GetGameObject()->SetActive(true);
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    if (character) {
        character->GetTransform()->SetLocalPosition({0, -0.14f, 0});
        character->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void AnimCut::CutAnim() {
    if (_particleSystem) _particleSystem->Play();
    if (cut0) cut0->GetGameObject()->SetActive(true);
    if (cut1) cut1->GetGameObject()->SetActive(true);
    MoveCut();
    // The blades rock in opposite directions, -20 and 20 degrees, which reads as snipping. With -1
    // loops the tweens have no end of their own, so EndAnim's last step kills them.
    if (cut0)
        engine::tween::LocalRotate(cut0->GetTransform(), {0, 0, -20}, 0.2f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(this);
    if (cut1)
        engine::tween::LocalRotate(cut1->GetTransform(), {0, 0, 20}, 0.2f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(this);
}

void AnimCut::MoveCut() {
    AudioSoManager::Instance().PlaySoundById(CutSoundId, "Others", true);
    // Remembers that this object started the sound, so that StopCutSound ends it once and leaves
    // the same id alone otherwise.
    cutSoundPlaying = true;
    for (std::size_t i = 0; i < transformsMove.size(); ++i) {
        engine::Transform* waypoint = transformsMove[i].get();
        if (!waypoint) continue;
        // All legs are queued at once and spaced by their delays: waypoint 0 is approached from 0
        // to 0.2 s, waypoint 3 from 0.6 to 0.8 s. An unset waypoint still uses up its 0.2 s, so
        // the later legs keep their times.
        const float delay = StepTime * static_cast<float>(i);
        if (cut)
            engine::tween::Move(cut.get(), waypoint->Position(), StepTime).SetEase(Ease::Linear).SetDelay(delay).SetLink(this);
        if (cutRotate)
            engine::tween::Rotate(cutRotate.get(), waypoint->LocalEulerAngles(), StepTime)
                .SetEase(Ease::Linear)
                .SetDelay(delay)
                .SetLink(this);
    }
    // Fires when the last leg ends: five waypoints give 1.0 s. An empty path gives a delay of 0.
    engine::Tweens::DelayedCall(StepTime * static_cast<float>(transformsMove.size()), [this] {
        EndAnim();
        StopCutSound();
    }).SetLink(this);
}

void AnimCut::StopCutSound() {
    if (!cutSoundPlaying) return;
    cutSoundPlaying = false;
    AudioSoManager::Instance().StopSoundsById(CutSoundId, "Others");
}

void AnimCut::EndAnim() {
    if (_particleSystem) _particleSystem->Stop();
    if (contCharacter) {
        engine::tween::Move(contCharacter->GetTransform(), contEndPos, 0.4f).SetLink(this);
        engine::tween::Fade(contCharacter.get(), 0, 0.4f).SetEase(Ease::InOutSine).SetLink(this);
    }
    if (cut0) engine::tween::Fade(cut0.get(), 0, 0.3f).SetEase(Ease::InOutSine).SetLink(this);
    // This fade carries the hand-over to the chat, so the lines begin 0.3 s after the cut ends,
    // while the paper still has 0.1 s of its own fade to go.
    if (cut1)
        engine::tween::Fade(cut1.get(), 0, 0.3f).SetEase(Ease::InOutSine).SetLink(this).OnComplete([this] {
            if (cut0) engine::Tweens::Kill(cut0->GetTransform());
            if (cut1) engine::Tweens::Kill(cut1->GetTransform());
            StartRoutine(ChatHandler());
        });
}

void AnimCut::StartChat() {
    StartRoutine(ChatHandler());
}

engine::Routine AnimCut::ChatHandler() {
    co_await story::Say(chatPos, false, 0);
    co_await story::Say(chatPos, false, 1);
    co_await engine::WaitForNextFrame{};
    EventManager::TriggerEvent(GameEvents::DressUp);
}

// Leaving during the cut ends its sound here; its tweens and delayed call die with this object.
void AnimCut::CleanUp() {
    // The routine stops first, so it can't open another line after the chat is closed. Disabling
    // and destroying both come here, so each step has to bear being repeated.
    StopAllRoutines();
    StopCutSound();
    story::StopChat();
}

void AnimCut::OnDisable() {
    CleanUp();
}

void AnimCut::OnDestroy() {
    CleanUp();
}

} // namespace game
