/*
 * Each call sets the local scale to its starting value before the tween, so a Hide during a Show
 * jumps to _endValue and shrinks from there.
 */
#include "game/animations/AnimationScale.h"

#include "engine/tween/TransformTweens.h"

namespace game {

void AnimationScale::Show() {
    BeginShowOrHide();
    GetTransform()->SetLocalScale(_startValue);
    tween = engine::tween::Scale(GetTransform(), _endValue, _duration).SetEase(_animationEase).SetLink(this);
}

void AnimationScale::Hide() {
    BeginShowOrHide();
    GetTransform()->SetLocalScale(_endValue);
    tween =
        engine::tween::Scale(GetTransform(), _startValue, _duration).SetEase(_animationEase).SetLink(this);
}

} // namespace game
