#pragma once
// A prize wheel of equal segments that spins so that a chosen or random segment comes to rest at the
// wheel's zero angle: a wind-up turn, full turns at constant speed, a run-in and a slow-down, landing
// within a quarter segment of the segment's centre. All turns count game time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "studio/luckyspin/ElementBase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LuckySpin {

class LuckySpinSystem : public engine::Behaviour {
public:
    std::string TypeName() const override { return "LuckySpinSystem"; }

    // Set by the scene.
    engine::Ref<engine::RectTransform> elementTrans;
    engine::TemplateRef<ElementBase> elementTemplate;
    float depaAngle = 720;
    float depaDuration = 3;
    int loopCount = 3;
    float finishAngle = 720;
    std::vector<std::string> values;
    // Degrees per second of the run-in turn.
    float velocity = 360;
    // Seconds of one constant-speed full turn.
    float stableTime = 0.5f;
    float endDuration = 3;

    std::vector<engine::Ref<ElementBase>> listElements;

    const std::vector<std::string>& Values() const { return values; }
    int NumberElements() const { return numberElements; }
    bool IsSpinning() const { return isSpinning; }
    bool IsInit() const { return isInit; }

    // Builds the wheel once; without values it uses the scene's. Later calls do nothing.
    void Init(std::optional<std::vector<std::string>> _values = std::nullopt);
    // Spins to a segment drawn uniformly from the engine's shared generator and returns its index
    // (-1 when the wheel cannot spin).
    int RandomSpin(std::function<void()> onComplete);
    // A destination outside the wheel is taken modulo the number of segments. Ignored while a spin is
    // under way, before Init and on a wheel without segments.
    void Spin(int destination, std::function<void()> onComplete);

    // The seconds a spin to `destination` takes from the wheel's current angle, without its jitter.
    float SpinDuration(int destination) const;

private:
    bool CanSpin() const;
    float RunInAngle(int destination, float jitter) const;
    engine::Transform* Wheel() const;

    bool isInit = false;
    bool isSpinning = false;
    int numberElements = 0;
};

} // namespace LuckySpin
