#pragma once
// The frame loop. One frame runs, in this order: clocks, Start pass, input and pointer events,
// main-thread queue, scene operations, Update, update-lane task waits, routines, tweens,
// LateUpdate, particles, destroy pass, render, end-of-frame waits, destroy pass.
// Tests step it with fixed time steps; the window with a steady clock.
#include "engine/core/OwnerLink.h"

#include <exception>
#include <functional>
#include <string>

namespace engine {

class Behaviour;
class GameObject;

enum class Phase { Input, Tweens, Particles, Render };

class Engine {
public:
    // One frame of `realDelta` seconds of real time (game time advances by it times the time scale).
    // While the app is paused no frame runs and only real time advances.
    static void Step(float realDelta = 1.0f / 60.0f);
    static void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
    // Frames of `realDelta` until at least `seconds` of real time have passed.
    static void StepSeconds(double seconds, float realDelta = 1.0f / 60.0f);

    static void SimulatePause(bool paused);
    static void SimulateQuit();
    static bool IsPaused();
    static bool IsQuitting();

    // Engine modules (input, tweens, particles, rendering) hook into their place in the frame.
    // A hook is kept across Reset; registering a name again replaces its hook.
    static void SetPhaseHook(Phase phase, const std::string& name, std::function<void()> hook);
    // Called by Reset, so that a module's process-wide state starts afresh.
    static void AddResetHook(const std::string& name, std::function<void()> hook);

    // Tears everything down: scenes, objects, routines, tasks, timers, queues, clocks and every
    // module's statics. Tests call it between tests; nothing in the game does.
    static void Reset();

    // Runs fn, logging an escaping exception as an error naming `where`, and carries on.
    static void Guard(const std::string& where, const std::function<void()>& fn);
    static std::string Describe(const class Object* obj);

    // Called by objects and components; not for game code.
    static void OnBehaviourEnabled(Behaviour* b);
    static void OnBehaviourDisabled(Behaviour* b);
    static void QueueDestroy(class Object* obj);
    static void RunDestroyPass();
    // The scene-change point's own destroy pass for one of the replaced scene's roots.
    static void DestroyAtSceneChange(GameObject* root);
    static size_t LiveBehaviourCount();
    // Creation and enable hooks over the active part of a tree, parents before children; idempotent.
    static void BringToLife(GameObject* root);
    // Disable hooks over a tree that has just been switched off, and the end of its routines.
    static void PutToSleep(GameObject* root);
    static void AwakeAndEnable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void EndRoutinesOf(Behaviour* b);
    static bool TearingDown();
    // True while Step runs a frame.
    static bool InFrame();

private:
    static void RunStartPass();
    static void RunUpdates(bool late);
    static void CompactBehaviours();
    static void DestroyNow(class Object* obj);
    static void Broadcast(const char* hook, const std::function<void(Behaviour*)>& call);
    static void ReportHookFailure(const char* hook, Behaviour* b, std::exception_ptr e);
    static const class Object* AsObject(Behaviour* b);
    template <typename F>
    static void CallHook(const char* hook, Behaviour* b, F&& f) {
        RunningFor running(AsObject(b));
        try {
            f();
        } catch (...) {
            ReportHookFailure(hook, b, std::current_exception());
        }
    }
};

} // namespace engine
