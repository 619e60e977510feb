/*
 * Maps screen points onto a rectangle's plane by casting a ray and asking the element's world
 * matrix where it hits. The containment test builds on the local-point conversion, and both plane
 * conversions return false for a null rectangle.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldMatrix.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // The pixel's x and y serve as world coordinates; the ray starts far back and runs along +z,
    // so elements beyond z = -10000 lie ahead of it.
    return {{screenPoint.x, screenPoint.y, -10000}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!rect) return false;
    float distance = 0;
    return detail::WorldMatrix::Of(rect).PlaneHit(ScreenPointToRay(camera, screenPoint), localPoint,
                                                  distance);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector2 local;
    float distance = 0;
    if (!detail::WorldMatrix::Of(rect).PlaneHit(ray, local, distance)) return false;
    // Reached only on a hit, so a failed call leaves the caller's point untouched.
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // Tested in the rectangle's own space, so a rotated or scaled element needs no special case. A
    // null rectangle fails the first test and is not dereferenced.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->Rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera) return camera->WorldToScreenPoint(worldPoint);
    return {worldPoint.x, worldPoint.y};
}

} // namespace engine
