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
};

} // namespace engine
