/*
 * Builds the wheel from a template and turns it so that the chosen segment stops near angle zero.
 * Init fixes the number of segments, and every spin needs it to have run. RandomSpin only draws an
 * index and hands it to Spin, which chains four relative turns into one sequence. RunInAngle
 * supplies the one variable turn and SpinDuration reuses it to predict the time. The isSpinning
 * flag keeps a second spin from starting on a moving wheel.
 */
#include "studio/luckyspin/LuckySpinSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace LuckySpin {

namespace {

// The remainder keeps the sign of its input, so -30 becomes 330. A tiny negative can round up to
// exactly 360 when 360 is added; the last line turns that into 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

engine::Transform* LuckySpinSystem::Wheel() const {
    return elementTrans ? static_cast<engine::Transform*>(elementTrans.get())
                        : GetGameObject()->GetTransform();
}

void LuckySpinSystem::Init(std::optional<std::vector<std::string>> _values) {
    if (isInit) return;
    // Set before the template check, so a wheel without a template still counts its values and can
    // spin.
    isInit = true;
    if (_values) values = std::move(*_values);
    numberElements = static_cast<int>(values.size());
    // One slot per value from the start: a segment that fails to instantiate leaves its slot null
    // and the others keep their index.
    listElements.assign(static_cast<size_t>(numberElements), nullptr);
    if (!elementTemplate) {
        if (numberElements > 0)
            engine::Debug::LogError("[LuckySpinSystem] No segment template: the wheel shows no segments.");
        return;
    }
    for (int k = 0; k < numberElements; ++k) {
        ElementBase* element = elementTemplate.Instantiate(Wheel());
        if (!element) continue;
        listElements[static_cast<size_t>(k)] = element;
        element->Init(values[static_cast<size_t>(k)], k, numberElements);
        element->GetGameObject()->GetTransform()->SetLocalEulerAngles(
            {0, 0, 360.0f / static_cast<float>(numberElements) * static_cast<float>(k)});
    }
}

bool LuckySpinSystem::CanSpin() const {
    if (isInit && numberElements > 0) return true;
    engine::Debug::LogWarning("[LuckySpinSystem] Spin before the wheel has segments: ignored.");
    return false;
}

int LuckySpinSystem::RandomSpin(std::function<void()> onComplete) {
    if (!CanSpin()) return -1;
    const int destination = engine::Random::Range(0, numberElements);
    Spin(destination, std::move(onComplete));
    return destination;
}

// Segment k sits at k times a, so the wheel must end at minus that angle. With 8 segments,
// destination 2, a wheel at 30 and the default turns, 270 + 360 + 330 wraps to 240, and 30 + 240 =
// 270 brings the segment from 90 to 360.
float LuckySpinSystem::RunInAngle(int destination, float jitter) const {
    const float a = 360.0f / static_cast<float>(numberElements);
    const float z = Wrap360(Wheel()->LocalEulerAngles().z);
    const float b = Wrap360(depaAngle + finishAngle);
    return Wrap360(jitter + (360.0f - a * static_cast<float>(destination)) + (360.0f - b) + (360.0f - z));
}

float LuckySpinSystem::SpinDuration(int destination) const {
    if (numberElements <= 0) return 0;
    // The second modulo handles negatives: with 8 segments, -1 becomes 7.
    destination = ((destination % numberElements) + numberElements) % numberElements;
    return depaDuration + stableTime * static_cast<float>(loopCount) + RunInAngle(destination, 0) / velocity +
           endDuration;
}

void LuckySpinSystem::Spin(int destination, std::function<void()> onComplete) {
    if (isSpinning || !CanSpin()) return;
    isSpinning = true;
    destination = ((destination % numberElements) + numberElements) % numberElements;
    const float a = 360.0f / static_cast<float>(numberElements);
    // A quarter segment to either side stays inside the half width: 8 segments give at most 11.25
    // of 22.5 degrees.
    const float jitter = engine::Random::Range(-0.25f * a, 0.25f * a);
    const float c = RunInAngle(destination, jitter);

    engine::Transform* wheel = Wheel();
    auto turn = [wheel](float degrees, float seconds, engine::Ease ease) {
        return engine::tween::LocalRotate(wheel, {0, 0, degrees}, seconds, engine::RotateMode::LocalAxisAdd)
            .SetEase(ease);
    };
    engine::Sequence sequence = engine::Tweens::MakeSequence();
    // A cubic ease ends at three times its mean speed. The defaults give 3 * 720 / 3 = 720 degrees
    // per second, the same as a full turn in 0.5 seconds, so the wheel enters the loops without a
    // jolt.
    sequence.Append(turn(depaAngle, depaDuration, engine::Ease::InCubic));
    if (loopCount > 0) sequence.Append(turn(360, stableTime, engine::Ease::Linear).SetLoops(loopCount));
    sequence.Append(turn(c, velocity > 0 ? c / velocity : 0, engine::Ease::Linear));
    sequence.Append(turn(finishAngle, endDuration, engine::Ease::OutCubic));
    sequence.SetLink(this).OnComplete([this, onComplete = std::move(onComplete)] {
        // Cleared before the callback, so the callback may start the next spin.
        isSpinning = false;
        if (onComplete) onComplete();
    });
}

} // namespace LuckySpin
