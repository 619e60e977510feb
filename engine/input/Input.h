#pragma once
// Touches, the mouse and the keyboard as of the current frame. Touches and the mouse are kept
// apart: a tap is a touch, and the desktop window turns mouse presses into touches itself.
// Everything fed in (by tests, the driver or the window) takes effect at the next frame's input
// phase, and each finger, mouse button or key changes at most once per frame, so that a press
// and its release are always seen in different frames.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Input {
public:
    static int TouchCount();
    // Throws ArgumentOutOfRangeException for an index at or past TouchCount().
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static Vector3 MousePosition();
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // How far the wheel turned this frame, in notches: y > 0 away from the player, x > 0 to the right.
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The primary pointer is the first touch, or else the left mouse button.
    static bool PrimaryPointerHeld();
    static bool PrimaryPointerWentDown();
    static Vector2 PrimaryPointerPosition();

    // Feeding input. A finger that is already down ignores another down; up, move and cancel of a
    // finger that is not down are ignored.
    static void SimulateTouchDown(int fingerId, Vector2 position);
    static void SimulateTouchMove(int fingerId, Vector2 position);
    static void SimulateTouchUp(int fingerId);
    static void SimulateTouchCancel(int fingerId);
    // Down, then up one frame later, at one point.
    static void SimulateTap(Vector2 position, int fingerId = 0);
    static void SimulateMouseMove(Vector2 position);
    static void SimulateMouseDown(int button);
    static void SimulateMouseUp(int button);
    // Turns add up within a frame.
    static void SimulateMouseScroll(Vector2 delta);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    // Whether a finger is down or waiting to come down.
    static bool IsFingerDown(int fingerId);

    // The input phase of the frame; the UI installs it before its pointer dispatch.
    static void Install();
};

} // namespace engine
