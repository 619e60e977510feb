#pragma once
// Pointer events from touches. Each frame, right after the input phase has read the touches, it
// places the root canvases and finds what is under every finger: canvas elements first (by canvas
// sorting, then the tree's drawing order, honouring raycast targets, canvas groups, clipping and
// alpha hit-tests), then 2D colliders through the main camera. It then sends down, up, click,
// enter, exit, begin drag, drag, end drag and drop to the handlers: up and drag go to the object
// that took the press even after the finger has left it; a finger that moves past the drag
// threshold drags and cannot click any more; a click needs the release over the pressed object.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class EventSystem {
public:
    // Everything under a screen point, the topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The topmost object under a screen point, or null.
    static GameObject* ObjectAt(Vector2 screenPosition);
    // Whether a finger that is down is over an object.
    static bool IsPointerOverGameObject(int pointerId = 0);
    // The record of a finger that is down, or null.
    static const PointerEventData* PointerData(int pointerId);

    // Screen pixels a finger must travel from its press before it drags.
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    static constexpr int DefaultPixelDragThreshold = 10;

    // Puts the UI into the frame: canvases, pointer events, layouts. Anything that can take
    // pointer events calls it when created.
    static void Install();
};

} // namespace engine
