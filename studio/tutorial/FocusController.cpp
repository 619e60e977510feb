/*
 * Frames one interface element by moving and sizing a centre window, then fitting eight dark
 * panels to the space left around it. Execute and UnFocus either jump to the end state or run
 * tweens, and both finish in Rest, which lifts the touch blocker and reports completion.
 * UpdateOutSize derives the panels from the window's current size and position, so it must follow
 * every change of either.
 */
#include "studio/tutorial/FocusController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/common/TweenPresets.h"

#include <algorithm>

namespace Kelu::Tutorial {

using namespace engine;
using Kelu::Common::TweenPresets;

namespace {
// How much wider and taller than the target the window is when the focus animation begins.
constexpr float StartMargin = 200;
} // namespace

void FocusController::Execute(RectTransform* target, float alpha, FocusType focusType, bool hasAnim,
                              std::function<void()> onComplete, float expand) {
    // The checked lookup throws for a shape without a sprite, before anything on screen has
    // changed.
    center->GetGameObject()->GetComponent<Image>()->SetSprite(focusSp.at(static_cast<size_t>(focusType)));
    blockPanel->SetActive(true);
    SetPosition(target->Position());
    // Both old tweens must stop first, or they would keep writing the alpha and size set below.
    Tweens::Kill(canvasGroup.get());
    Tweens::Kill(center.get());

    Vector2 targetSize = target->Rect().size();
    Vector2 focusedSize = targetSize + Vector2(expand, expand);
    if (!hasAnim) {
        canvasGroup->SetAlpha(alpha);
        SetSize(focusedSize);
        UpdateOutSize();
        Rest(onComplete);
        return;
    }
    TweenPresets& presets = TweenPresets::Instance();
    presets.TweenChangeAlphaCanvasGroup(canvasGroup.get(), 0, alpha, animTime);
    // The tween callbacks hold a handle and test it, since the controller may be destroyed before
    // they run.
    Ref<FocusController> self(this);
    // A 100 by 60 target with expand 50 starts at 300 by 260 and closes to 150 by 110. The panels
    // are refitted at each update so no gap opens beside the shrinking window.
    presets
        .TweenSizeDelta(center.get(), targetSize + Vector2(StartMargin, StartMargin), focusedSize, animTime)
        .OnUpdate([self] {
            if (FocusController* focus = self.get()) focus->UpdateOutSize();
        })
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (FocusController* focus = self.get()) focus->Rest(onComplete);
        });
}

void FocusController::UnFocus(bool hasAnim, std::function<void()> onComplete) {
    if (!hasAnim) {
        Tweens::Kill(canvasGroup.get());
        canvasGroup->SetAlpha(0);
        Rest(onComplete);
        return;
    }
    blockPanel->SetActive(true);
    Tweens::Kill(canvasGroup.get());
    Ref<FocusController> self(this);
    TweenPresets::Instance()
        .TweenChangeAlphaCanvasGroup(canvasGroup.get(), 0, animTime)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (FocusController* focus = self.get()) focus->Rest(onComplete);
        });
}

void FocusController::SetPosition(Vector3 worldPos) {
    center->SetPosition({worldPos.x, worldPos.y, 0});
}

void FocusController::SetSize(Vector2 size) {
    center->SetSizeDelta(size);
}

void FocusController::UpdateOutSize() {
    // Positions count from the canvas centre. On a canvas 1000 wide, a window 200 wide at x = 100
    // leaves 500 on the left and 300 on the right, and 500 + 200 + 300 fills the width.
    Vector2 canvas = parentCanvas->Rect().size();
    Vector2 pos = center->AnchoredPosition();
    Vector2 size = center->Rect().size();
    // A window at or past an edge leaves no room on that side, never a negative panel.
    float l = std::max(0.0f, canvas.x / 2 + pos.x - size.x / 2);
    float r = std::max(0.0f, canvas.x / 2 - pos.x - size.x / 2);
    float b = std::max(0.0f, canvas.y / 2 + pos.y - size.y / 2);
    float t = std::max(0.0f, canvas.y / 2 - pos.y - size.y / 2);
    bottomLeft->SetSizeDelta({l, b});
    bottomRight->SetSizeDelta({r, b});
    topLeft->SetSizeDelta({l, t});
    topRight->SetSizeDelta({r, t});
    // Side panels take the window's own height or width, so they meet the corner panels without
    // overlap.
    left->SetSizeDelta({l, size.y});
    right->SetSizeDelta({r, size.y});
    top->SetSizeDelta({size.x, t});
    bottom->SetSizeDelta({size.x, b});
}

void FocusController::Rest(const std::function<void()>& onComplete) {
    // Lifted before the callback: if that starts another focus, the blocker it switches on stays
    // on.
    blockPanel->SetActive(false);
    if (onComplete) onComplete();
}

} // namespace Kelu::Tutorial
