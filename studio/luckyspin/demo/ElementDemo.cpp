/*
 * Shows the value and sizes and colours the sector; the wheel itself rotates the whole segment.
 */
#include "studio/luckyspin/demo/ElementDemo.h"

#include "engine/core/GameObject.h"

namespace LuckySpin::Demo {

void ElementDemo::Init(const std::string& value, int order, int totalElements) {
    if (valueText) valueText->SetText(value);
    if (!image || totalElements <= 0) return;
    image->SetFillAmount(1.0f / static_cast<float>(totalElements));
    // Half a segment in whole degrees, on top of the segment's own rotation: 6 segments give 30.
    image->GetGameObject()->GetTransform()->SetLocalEulerAngles(
        {0, 0, static_cast<float>(180 / totalElements)});
    image->SetColor(order % 2 == 0 ? engine::Color(1, 235.0f / 255, 4.0f / 255, 1)
                                   : engine::Color(0, 1, 0, 1));
}

} // namespace LuckySpin::Demo
