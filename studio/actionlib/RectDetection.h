#pragma once
// Tests points against the world rectangle of an interface element and clamps points into it. The
// rectangle holds its left and bottom edges but not its right and top ones.
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Kelu::ActionLib {

class RectDetection {
public:
    // canvasScaler turns the element's size into world units.
    RectDetection(const engine::RectTransform* rectTrans, float canvasScaler);
    void ChangeRect(const engine::RectTransform* rectTrans);

    bool CheckIn(const engine::Transform* trans) const;
    bool CheckIn(engine::Vector3 pos) const;
    // The nearest point of the rectangle, edges included; z unchanged.
    engine::Vector3 NearPos(engine::Vector3 pos) const;

    engine::Rect rect;
    float canvasScaler = 1;
};

} // namespace Kelu::ActionLib
