#pragma once
// A button's attention animation: a pulse to a little over its size at a random pace, and now and then a
// wiggle. Both start half a second (real time) after the button is shown and stop when it is hidden.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonCustom : public engine::Behaviour {
public:
    void StartScaleLoop();
    void StopScaleLoop();

    // Set in the editor; the button is taken from the object when none is set.
    engine::Ref<engine::Button> button;
    bool enableScaleEffect = false;
    bool enableScaleShakeEffect = false;
    float scaleValue = 1.1f;
    float scaleDuration = 0.25f;
    engine::Vector2 delayRange{1, 1.5f};
    float shakeDelay = 6;
    float shakeScale = 1.2f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick() {}
    void ScaleOnce();
    engine::Routine ShakeRoutine();

    engine::Tween tweenScale;
    engine::Tween tweenDelay;
    engine::RoutineHandle shakeRoutine;
    engine::Quaternion originalLocalRotation;
    engine::Tween delay;
    bool isActive = false;
    engine::Vector3 localScale{1, 1, 1};
};

} // namespace game
