#pragma once
// Shows by growing the local scale from a start value to an end value and hides by shrinking it back.
#include "engine/math/Vector3.h"
#include "game/animations/AnimationObject.h"

namespace game {

class AnimationScale : public AnimationObject {
public:
    void Show() override;
    void Hide() override;

    engine::Vector3 _startValue{0, 0, 0};
    engine::Vector3 _endValue{1, 1, 1};
};

} // namespace game
