#pragma once
// The two clocks the frame loop drives: game time (scaled) and real time (unscaled).
namespace engine {

class Time {
public:
    static float CurrentTime();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static float RealtimeSinceStartup();
    static long long RealtimeMilliseconds();

    // Full-precision clocks, for the engine's own timers.
    static double GameSeconds();
    static double RealSeconds();

    // The longest frame a loop that measures its frames (the window's steady clock) steps, so that
    // a stall does not become one giant step: a frame that took longer counts as this long. Fixed
    // steps (tests, the headless driver) are not clamped.
    static constexpr float MaximumDeltaTime = 0.1f;
    // The measured time since the last frame as the delta to step: 0 for a clock that went back,
    // at most MaximumDeltaTime.
    static float ClampFrameDelta(double measuredSeconds) {
        if (!(measuredSeconds > 0)) return 0;
        return measuredSeconds > MaximumDeltaTime ? MaximumDeltaTime : static_cast<float>(measuredSeconds);
    }
};

} // namespace engine
