#pragma once
// The frame loop. One frame runs, in this order: clocks, Start pass, input and pointer events,
// main-thread queue, scene operations, Update, update-lane task waits, routines, tweens,
// LateUpdate, particles, destroy pass, render, end-of-frame waits, destroy pass.
// Tests step it with fixed time steps; the window with a steady clock.
#include "engine/core/EngineKey.h"
#include "engine/core/OwnerLink.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class Behaviour;

// The places where engine modules join the frame, in the order they run. Each holds one hook.
enum class FrameHook {
    // Input: fed input takes effect, then the root canvases are placed and pointer events sent.
    Input,
    PointerEvents,
    // After the routines.
    Tweens,
    // After LateUpdate.
    Particles,
    // Render: the root canvases are placed and the layouts rebuilt, the asset loads due in the
    // frame complete, destroyed textures let go of their pixels, and the frame is drawn.
    Layout,
    AssetLoads,
    TextureRelease,
    Draw,
};

// How many behaviours the frame loop holds, for benchmarks and tests.
struct LoopCounts {
    size_t enabled = 0;      // enabled behaviours on active objects
    size_t updating = 0;     // of those, the ones whose class overrides Update
    size_t lateUpdating = 0; // and LateUpdate
};

class Engine {
public:
    // One frame of `realDelta` seconds of real time (game time advances by it times the time scale).
    // While the app is paused no frame runs and only real time advances.
    static void Step(float realDelta = 1.0f / 60.0f);
    static void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
    // Frames of `realDelta` until at least `seconds` of real time have passed.
    static void StepSeconds(double seconds, float realDelta = 1.0f / 60.0f);

    // What holds the app in the background: the device (the window minimised, the driver's pause)
    // and a full-screen ad over it. The app pauses when the first one takes hold and resumes only
    // once none holds it, so OnApplicationPause is heard once each way.
    enum class PauseCause : uint8_t { Device = 1, FullScreenAd = 2 };
    // The device puts the app away or brings it back.
    static void SimulatePause(bool paused);
    static void SetPaused(PauseCause cause, bool paused);
    static void SimulateQuit();
    static bool IsPaused();
    static bool IsQuitting();

    // The one way an engine module joins the frame: it fills its place (set again, it replaces the
    // hook). Hooks are kept across Reset; an exception in one is logged and the frame goes on.
    static void SetFrameHook(FrameHook place, std::function<void()> hook);
    // Called by Reset, so that a module's process-wide state starts afresh.
    static void AddResetHook(const std::string& name, std::function<void()> hook);

    // Tears everything down: scenes, objects, routines, tasks, timers, queues, clocks and every
    // module's statics. Tests call it between tests; the app on its way out.
    static void Reset();

    // Runs fn, logging an escaping exception as an error naming `where`, and carries on.
    static void Guard(const std::string& where, const std::function<void()>& fn);
    static std::string Describe(const class Object* obj);
    static std::string ExceptionText(std::exception_ptr e);

    static LoopCounts Counts();
    static size_t LiveBehaviourCount() { return Counts().enabled; }
    // True while Reset runs: objects are freed without their hooks.
    static bool TearingDown();
    // True while Step runs a frame.
    static bool InFrame();

private:
    friend class Behaviour;
    friend class Lifecycle;
    // Ends every routine hosted on b (defined with the routines).
    static void EndRoutinesOf(Behaviour* b);
};

} // namespace engine
