#pragma once
// A button's attention animation: a looping scale after a delay, and now and then a wiggle of a scale-up,
// a few turns about z and a scale back.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace game {

class AnimScaleLoopBtn : public engine::Behaviour {
public:
    // Set in the editor.
    float value = 1;
    float duration = 0;
    float delayTime = 0;
    float delayTimeShake = 0;
    int loop = 0;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Ease ease = engine::Ease::Unset;
    engine::Vector3 startScale{1, 1, 1};
    bool shake = false;
    bool scale = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetDefautScale();
    engine::Routine Scale();
    engine::Routine Shake();
    void Wiggle();
    void Settle();
};

} // namespace game
