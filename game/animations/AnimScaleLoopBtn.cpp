#include "game/animations/AnimScaleLoopBtn.h"

#include "engine/tween/TransformTweens.h"

namespace game {

using namespace engine;

namespace {
// The length of one wiggle cycle, from its start to the start of the next.
constexpr float ShakeCycle = 6;
constexpr float TurnTime = 0.2f;
} // namespace

void AnimScaleLoopBtn::OnEnable() {
    if (scale) StartRoutine(Scale());
    if (shake) StartRoutine(Shake());
}

void AnimScaleLoopBtn::OnDisable() {
    SetDefautScale();
    // Disabling the component alone would leave its routines running.
    StopAllRoutines();
}

void AnimScaleLoopBtn::OnDestroy() {
    SetDefautScale();
    StopAllRoutines();
}

void AnimScaleLoopBtn::SetDefautScale() {
    Tweens::Kill(GetTransform());
    GetTransform()->SetLocalScale(startScale);
}

Routine AnimScaleLoopBtn::Scale() {
    SetDefautScale();
    co_await WaitForSeconds{delayTime};
    tween::Scale(GetTransform(), value, duration).SetLoops(loop, loopType).SetEase(ease).SetLink(this);
}

Routine AnimScaleLoopBtn::Shake() {
    while (shake) {
        tween::Scale(GetTransform(), value, delayTimeShake)
            .SetEase(Ease::OutQuad)
            .SetLink(this)
            .OnComplete([this] { Wiggle(); });
        co_await WaitForSeconds{ShakeCycle};
    }
}

// The steps after the scale-up, each starting when the one before completes. The tweens are bound to
// this component, so the callbacks never run once it is gone.
void AnimScaleLoopBtn::Wiggle() {
    tween::Rotate(GetTransform(), {0, 0, -5}, TurnTime)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this] {
            tween::Rotate(GetTransform(), {0, 0, 5}, TurnTime)
                .SetEase(Ease::OutQuad)
                .SetLoops(2, LoopType::Yoyo)
                .SetLink(this)
                .OnComplete([this] { Settle(); });
        });
}

void AnimScaleLoopBtn::Settle() {
    tween::Rotate(GetTransform(), {0, 0, 0}, TurnTime)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete(
            [this] { tween::Scale(GetTransform(), 1, delayTimeShake).SetEase(Ease::OutQuad).SetLink(this); });
}

} // namespace game
