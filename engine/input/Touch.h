#pragma once
// One finger on the screen as the input phase of a frame sees it.
#include "engine/math/Vector2.h"

namespace engine {

// Began only in the frame the finger came down; Ended or Canceled in the frame it left, after
// which the touch is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Screen pixels from the bottom-left corner.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
