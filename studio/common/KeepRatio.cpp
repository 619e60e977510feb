/*
 * Resize picks a mode, and each mode ends in DoFullWidth or DoFullHeight, which match one side of
 * the sample and derive the other from size. Both components of size must be non-zero, as they are
 * divisors.
 */
#include "studio/common/KeepRatio.h"

#include "engine/core/GameObject.h"

namespace Kelu::Common {

engine::RectTransform* KeepRatio::RectTrans() {
    if (!rectTrans) rectTrans = engine::RectTransform::Ensure(*GetGameObject());
    return rectTrans.get();
}

void KeepRatio::Awake() {
    if (playAwake) Resize();
}

engine::Vector2 KeepRatio::SampleSize() const {
    return sampleRect ? sampleRect->Rect().size() : engine::Vector2{};
}

void KeepRatio::Resize() {
    // With both anchors on one point, the size delta set afterwards is the rectangle's actual
    // size.
    RectTrans()->SetAnchorMin({0.5f, 0.5f});
    RectTrans()->SetAnchorMax({0.5f, 0.5f});
    switch (mode) {
    case Mode::FullSample:
        DoFullSample();
        break;
    case Mode::FullObject:
        DoFullObject();
        break;
    case Mode::FullWidth:
        DoFullWidth();
        break;
    case Mode::FullHeight:
        DoFullHeight();
        break;
    }
}

void KeepRatio::DoFullSample() {
    const engine::Vector2 sample = SampleSize();
    // Size 4 by 3 against a sample of 200 by 100: 0.75 exceeds 0.5, so matching the width gives
    // 200 by 150, which covers it.
    if (size.y / size.x > sample.y / sample.x)
        DoFullWidth();
    else
        DoFullHeight();
}

void KeepRatio::DoFullObject() {
    const engine::Vector2 sample = SampleSize();
    // The same figures give 1.33 against 2, so the height is matched and 133 by 100 fits inside.
    if (size.x / size.y > sample.x / sample.y)
        DoFullWidth();
    else
        DoFullHeight();
}

void KeepRatio::DoFullWidth() {
    const float w = SampleSize().x;
    RectTrans()->SetSizeDelta({w, w / size.x * size.y});
}

void KeepRatio::DoFullHeight() {
    const float h = SampleSize().y;
    RectTrans()->SetSizeDelta({h / size.y * size.x, h});
}

} // namespace Kelu::Common
