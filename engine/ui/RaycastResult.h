#pragma once
// One thing under a screen point: an element of a canvas, or a 2D collider seen by the main camera.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    // The camera the hit was seen through; empty for an overlay canvas.
    Ref<Camera> eventCamera;
    Vector3 worldPosition;
    Vector2 screenPosition;
    float distance = 0;
    bool isUi = false;

    bool IsValid() const { return gameObject.alive(); }
};

} // namespace engine
