#pragma once
// What the tutorial pointer shows: a hand that holds, clicks or points, or the spin arrow.
#include <cstdint>

namespace Kelu::Tutorial {

enum class Gesture : int32_t {
    Hold = 0,
    Click = 1,
    PointAt = 2,
    Spin = 3,
    SpinFlat = 4,
};

} // namespace Kelu::Tutorial
