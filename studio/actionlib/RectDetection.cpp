/*
 * Caches the element's rectangle in world units for the tests and clamps; it does not follow the
 * element, so ChangeRect must be called after a move or resize.
 */
#include "studio/actionlib/RectDetection.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Kelu::ActionLib {

RectDetection::RectDetection(const engine::RectTransform* rectTrans, float scaler) : canvasScaler(scaler) {
    ChangeRect(rectTrans);
}

void RectDetection::ChangeRect(const engine::RectTransform* rectTrans) {
    const engine::Rect size = rectTrans->Rect();
    const float width = size.width * canvasScaler;
    const float height = size.height * canvasScaler;
    const engine::Vector3 centre = rectTrans->Position();
    // The position is taken as the centre: a width of 4 with scaler 0.5 at x = 3 spans x from 2 to
    // 4.
    rect = engine::Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

bool RectDetection::CheckIn(const engine::Transform* trans) const {
    return CheckIn(trans->Position());
}

bool RectDetection::CheckIn(engine::Vector3 pos) const {
    return pos.x >= rect.x && pos.x < rect.x + rect.width && pos.y >= rect.y && pos.y < rect.y + rect.height;
}

// A point clamped to the right or top edge is still outside for CheckIn.
engine::Vector3 RectDetection::NearPos(engine::Vector3 pos) const {
    return {engine::Mathf::Clamp(pos.x, rect.x, rect.x + rect.width),
            engine::Mathf::Clamp(pos.y, rect.y, rect.y + rect.height), pos.z};
}

} // namespace Kelu::ActionLib
