#pragma once
// Shows by fading its canvas group in and hides by fading it out. The group takes taps only once it is
// fully shown, and never while it hides.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AnimationObject.h"

namespace game {

class AnimationFade : public AnimationObject {
public:
    void Show() override;
    void Hide() override;

    float _startValue = 0;
    float _endValue = 1;
    // Taken from its own object when created.
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    void Awake() override;
};

} // namespace game
