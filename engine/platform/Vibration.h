#pragma once
// The phone's vibrator. There is none on a desktop, so every request is recorded for tests and the
// driver, and the vibration counts as running for its time in real seconds.
#include <vector>

namespace engine {

struct VibrationRecord {
    enum class Kind { Vibrate, Cancel };
    Kind kind = Kind::Vibrate;
    long milliseconds = 0;
    // -1 asks for the device's default strength.
    int amplitude = -1;
    // Whether a running vibration was cut off first.
    bool cancel = false;
    double realTime = 0;
};

class Vibration {
public:
    static void Vibrate(long milliseconds, int amplitude = -1, bool cancel = true);
    static void Cancel();
    static bool IsVibrating();

    static const std::vector<VibrationRecord>& Records();
    static void Reset();
};

} // namespace engine
