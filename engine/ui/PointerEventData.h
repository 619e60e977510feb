#pragma once
// What a pointer event tells its handlers: where the finger is and was pressed, and which objects
// it entered, pressed and drags. One record lives per finger from its press to its release.
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels from the bottom-left corner.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel's turn in notches, for a scroll event (Input::MouseScrollDelta).
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    // The object that took the press and gets the release and the click.
    Ref<GameObject> pointerPress;
    // The object under the finger at the press, whether or not it handles presses.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    Camera* PressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    Camera* EnterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
};

} // namespace engine
