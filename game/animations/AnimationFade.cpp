/*
 * Both directions put the alpha at their own starting value and then tween it over _duration, so a
 * call in mid-fade jumps there first.
 */
#include "game/animations/AnimationFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

namespace game {

void AnimationFade::Awake() {
    // The base Awake can hide the object and call Show, so the group is looked up first.
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    AnimationObject::Awake();
}

void AnimationFade::Show() {
    BeginShowOrHide();
    // Covers a Show that comes before Awake has filled the field.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = &*_canvasGroup;
    group->SetBlocksRaycasts(false);
    group->SetAlpha(_startValue);
    engine::Ref<engine::CanvasGroup> target(group);
    tween = engine::tween::Fade(group, _endValue, _duration)
                .SetEase(_animationEase)
                .SetLink(this)
                .OnComplete([target] {
                    if (auto* g = target.get()) g->SetBlocksRaycasts(true);
                });
}

void AnimationFade::Hide() {
    BeginShowOrHide();
    engine::CanvasGroup* group = &*_canvasGroup;
    group->SetBlocksRaycasts(false);
    group->SetAlpha(_endValue);
    tween = engine::tween::Fade(group, _startValue, _duration).SetEase(_animationEase).SetLink(this);
}

} // namespace game
