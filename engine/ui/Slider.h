#pragma once
// A bar that shows a value between a minimum and a maximum: it stretches its fill rectangle and
// places its handle to match, and tells its listeners when the value changes.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    // Clamped to [min, max] (and rounded with whole numbers); listeners hear a change.
    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction from min to max.
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return fillRect.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.get(); }
    void SetHandleRect(RectTransform* rect);

    UiEvent<float>& OnValueChanged() { return onValueChanged; }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;
};

} // namespace engine
