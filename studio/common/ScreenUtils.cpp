#include "studio/common/ScreenUtils.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

float ScreenUtils::GetRateMutiply() {
    return (static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width())) /
           1.7777778f;
}

engine::Vector2 ScreenUtils::ConvertWorldToScreenPoint(const engine::RectTransform& parentRect,
                                                       engine::Vector3 pos, const engine::Camera* _camera) {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(_camera, pos);
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(&parentRect, screen, _camera, local);
    return local;
}

engine::Vector2 ScreenUtils::GetRectSizeDelta(const engine::RectTransform& rectTransform) {
    const engine::Vector2 span = rectTransform.AnchorMax() - rectTransform.AnchorMin();
    return {span.x * static_cast<float>(engine::Screen::Width()),
            span.y * static_cast<float>(engine::Screen::Height())};
}
