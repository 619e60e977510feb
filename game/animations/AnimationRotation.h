#pragma once
// Shows by turning the local rotation from start angles to end angles, with loops if set, and hides by
// turning the world rotation from the end angles back to the start ones.
#include "engine/math/Vector3.h"
#include "engine/tween/TransformTweens.h"
#include "game/animations/AnimationObject.h"

namespace game {

class AnimationRotation : public AnimationObject {
public:
    void Show() override;
    void Hide() override;

    engine::Vector3 _startValue{0, 0, 0};
    engine::Vector3 _endValue{0, 0, 0};
    engine::RotateMode _rotateMode = engine::RotateMode::Fast;
    int _loopTime = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;
};

} // namespace game
