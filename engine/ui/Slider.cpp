/*
 * Turns a number into anchor positions. Value changes go through Set, which clamps, compares,
 * redraws and then notifies, so listeners find the new value and the moved rectangles. Range,
 * direction and rectangle setters also redraw on their own, since they can alter the picture while
 * the value stays the same.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value, false);
    // Set returns early when the value is already in range, so the first picture needs this call.
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // The bounds may come reversed, such as minimum 10 and maximum 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == value) return;
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
    // A value of 5 kept while the maximum goes from 10 to 20 drops from 0.5 to 0.25 of the bar,
    // and Set skips an unchanged value.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(v));
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

// The fill spans from the start edge to the value; the handle sits on the value.
void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    auto place = [&](RectTransform* rect, bool fill) {
        Vector2 min{0, 0}, max{1, 1};
        // With t = 0.25 and a reversed direction, the fill spans 0.75 to 1 and the handle sits at
        // 0.75.
        float from = fill ? (reversed ? 1 - t : 0) : (reversed ? 1 - t : t);
        float to = fill ? (reversed ? 1 : t) : from;
        (vertical ? min.y : min.x) = from;
        (vertical ? max.y : max.x) = to;
        rect->SetAnchorMin(min);
        rect->SetAnchorMax(max);
    };
    if (RectTransform* fill = fillRect.get()) place(fill, true);
    if (RectTransform* handle = handleRect.get()) place(handle, false);
}

} // namespace engine
