/*
 * Shows and hides at once, starting no tween of its own.
 */
#include "game/animations/AnimationActive.h"

#include "engine/core/GameObject.h"

namespace game {

void AnimationActive::Awake() {
    // Fetched before the base Awake, which may call Show at once, and Show needs the group.
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    AnimationObject::Awake();
}

void AnimationActive::Show() {
    BeginShowOrHide();
    _canvasGroup->SetBlocksRaycasts(false);
    _canvasGroup->GetGameObject()->SetActive(true);
    _canvasGroup->SetBlocksRaycasts(true);
}

void AnimationActive::Hide() {
    BeginShowOrHide();
    _canvasGroup->SetBlocksRaycasts(false);
}

} // namespace game
