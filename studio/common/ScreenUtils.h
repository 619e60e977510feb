#pragma once
// Screen-ratio and screen-to-interface conversions.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

class ScreenUtils {
public:
    // A portrait reference size that nothing reads.
    static constexpr int screenWidthBase = 360;
    static constexpr int screenHeightBase = 640;

    // The screen's height-to-width ratio relative to 16:9: 1 on a 16:9 portrait screen, more when taller.
    static float GetRateMutiply();
    // The world point seen through the camera, in the local coordinates of parentRect.
    static engine::Vector2 ConvertWorldToScreenPoint(const engine::RectTransform& parentRect,
                                                     engine::Vector3 pos, const engine::Camera* _camera);
    // The pixel size that the rectangle's anchors span on the screen.
    static engine::Vector2 GetRectSizeDelta(const engine::RectTransform& rectTransform);
};
