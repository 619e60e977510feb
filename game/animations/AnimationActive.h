#pragma once
// Shows by switching its canvas group's object on; showing and hiding set whether the group takes taps.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AnimationObject.h"

namespace game {

class AnimationActive : public AnimationObject {
public:
    void Show() override;
    // Leaves the object shown and only stops the group from taking taps.
    void Hide() override;

    // Taken from its own object when created.
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    void Awake() override;
};

} // namespace game
