/*
 * Runs two independent animations on one transform. The pulse is a chain in which each finished
 * tween schedules the next ScaleOnce, and the wiggle is a routine that awaits its tweens in turn.
 * OnEnable starts them after a delay, and OnDisable clears isActive, which the callbacks check
 * before going on.
 */
#include "game/others/ButtonCustom.h"

#include "engine/core/Delegate.h"
#include "engine/platform/Random.h"
#include "engine/tween/TransformTweens.h"

namespace game {

using namespace engine;

namespace {
// Real seconds between the button being shown and its animations starting.
constexpr float StartDelay = 0.5f;
constexpr float WiggleStep = 0.2f;
} // namespace

void ButtonCustom::Awake() {
    if (!button) button = GetComponent<Button>();
    originalLocalRotation = GetTransform()->LocalRotation();
    // The resting size, from which pulses and wiggles are scaled and to which they return.
    localScale = GetTransform()->LocalScale();
}

void ButtonCustom::Start() {
    button->OnClick().AddListener(Delegate<void()>::Bind<&ButtonCustom::OnClick>(this));
}

void ButtonCustom::OnEnable() {
    isActive = true;
    // Showing the button again restarts the delay, so two pending calls cannot start the
    // animations twice.
    delay.Kill();
    delay = Tweens::DelayedCall(StartDelay, [this] {
                if (!isActive) return;
                if (enableScaleEffect) {
                    StopScaleLoop();
                    ScaleOnce();
                }
                if (enableScaleShakeEffect) shakeRoutine = StartRoutine(ShakeRoutine());
            }).SetLink(this);
}

void ButtonCustom::OnDisable() {
    isActive = false;
    delay.Kill();
    // Stopped before the tweens are killed: a killed tween ends the routine's wait, and it would
    // go on to its next step.
    StopRoutine(shakeRoutine);
    shakeRoutine = {};
    tweenScale.Kill();
    tweenDelay.Kill();
    Tweens::Kill(GetTransform());
}

void ButtonCustom::ScaleOnce() {
    if (!GetTransform()) return;
    // With the defaults each way takes 0.2 to 0.25 seconds, so a pulse lasts 0.4 to 0.5, followed
    // by a pause of 1 to 1.5.
    float duration = Random::Range(0.8f * scaleDuration, scaleDuration);
    float pause = Random::Range(delayRange.x, delayRange.y);
    // Bound to this component, so the callbacks below never run once it is gone.
    tweenScale = tween::Scale(GetTransform(), localScale * scaleValue, duration)
                     .SetLoops(2, LoopType::Yoyo)
                     .SetEase(Ease::OutBack)
                     .SetLink(this)
                     .OnComplete([this, pause] {
                         if (!isActive) return;
                         GetTransform()->SetLocalScale(localScale);
                         if (!enableScaleEffect) return;
                         tweenDelay = Tweens::DelayedCall(pause, [this] {
                                          if (isActive) ScaleOnce();
                                      }).SetLink(this);
                     });
}

// With enableScaleEffect off this gives a single pulse, as the completion callback then schedules
// no other.
void ButtonCustom::StartScaleLoop() {
    StopScaleLoop();
    ScaleOnce();
}

void ButtonCustom::StopScaleLoop() {
    tweenScale.Kill();
    // A pending pause has to go too, or it would start a new pulse.
    tweenDelay.Kill();
    GetTransform()->SetLocalScale(localScale);
}

// Each step waits for the one before to complete (or to be killed, so that nothing waits for ever).
Routine ButtonCustom::ShakeRoutine() {
    for (;;) {
        // Switching the effect off takes hold here, so a round already begun still waits and
        // wiggles once.
        if (!enableScaleShakeEffect || !isActive) co_return;
        co_await WaitForSeconds{shakeDelay};
        if (!isActive) co_return;
        Transform* t = GetTransform();
        Tween step =
            tween::Scale(t, localScale * shakeScale, WiggleStep).SetEase(Ease::OutQuad).SetLink(this);
        co_await step;
        step = tween::LocalRotate(t, {0, 0, -5}, WiggleStep).SetEase(Ease::OutQuad).SetLink(this);
        co_await step;
        // Two yoyo loops swing from -5 to 5 and back to -5, and the next step turns from there to
        // 0.
        step = tween::LocalRotate(t, {0, 0, 5}, WiggleStep)
                   .SetEase(Ease::OutQuad)
                   .SetLoops(2, LoopType::Yoyo)
                   .SetLink(this);
        co_await step;
        step = tween::LocalRotate(t, {0, 0, 0}, WiggleStep).SetEase(Ease::OutQuad).SetLink(this);
        co_await step;
        step = tween::Scale(t, localScale, WiggleStep).SetEase(Ease::OutQuad).SetLink(this);
        co_await step;
    }
}

} // namespace game
