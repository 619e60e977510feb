/*
 * Each call snaps the transform to the start of its turn and then tweens it, so a call in mid-turn
 * jumps first. Hide turns once, without the loops or rotate mode.
 */
#include "game/animations/AnimationRotation.h"

namespace game {

void AnimationRotation::Show() {
    BeginShowOrHide();
    GetTransform()->SetLocalEulerAngles(_startValue);
    tween = engine::tween::LocalRotate(GetTransform(), _endValue, _duration, _rotateMode)
                .SetEase(_animationEase)
                .SetLoops(_loopTime, _loopType)
                .SetLink(this);
}

void AnimationRotation::Hide() {
    BeginShowOrHide();
    GetTransform()->SetEulerAngles(_endValue);
    tween =
        engine::tween::Rotate(GetTransform(), _startValue, _duration).SetEase(_animationEase).SetLink(this);
}

} // namespace game
