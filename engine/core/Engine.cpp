/*
 * Owns the clocks and the loop state, and advances the whole engine one frame per Step. A step
 * moves the clocks first, then runs lifecycle passes, module hooks and the async lanes in a fixed
 * order, so everything in a frame reads the same time. Modules plug in through one hook per frame
 * place and through named reset hooks. Reset takes the modules down and puts the clocks and loop
 * state back to their defaults.
 */
#include "engine/core/Engine.h"

#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"

#include <vector>

namespace engine {

namespace {

// The totals are doubles so that small deltas still add up in a long run: near 100000 s a float
// moves in steps of about 0.008 s.
struct Clocks {
    double game = 0, real = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    int frame = 0;
};
Clocks clocks;

struct Loop {
    uint8_t pauseCauses = 0; // Engine::PauseCause bits
    bool quitting = false;
    bool tearingDown = false;
    bool inFrame = false;
};
Loop loop;

// Draw must stay the last FrameHook value, and the names below must keep the enum's order, since
// both are indexed by it.
constexpr size_t FrameHookCount = static_cast<size_t>(FrameHook::Draw) + 1;
constexpr const char* FrameHookNames[FrameHookCount] = {
    "input", "pointer events", "tweens", "particles", "layout", "asset loads", "texture release", "draw",
};
std::function<void()>& HookAt(FrameHook place) {
    static std::function<void()> hooks[FrameHookCount];
    return hooks[static_cast<size_t>(place)];
}
// A static inside a function is built at first use, so a hook can be added before this file's
// globals are set up.
std::vector<std::pair<std::string, std::function<void()>>>& ResetHooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}

void Run(FrameHook place) {
    // A copy: a hook may set its own place again.
    std::function<void()> hook = HookAt(place);
    if (hook) Engine::Guard(FrameHookNames[static_cast<size_t>(place)], hook);
}

} // namespace

std::string Engine::ExceptionText(std::exception_ptr e) {
    try {
        // Rethrowing is how the stored exception's type is found; the pointer must not be null.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// ---- Clocks ----

float Time::CurrentTime() {
    return static_cast<float>(clocks.game);
}
float Time::DeltaTime() {
    return clocks.delta;
}
float Time::UnscaledTime() {
    return static_cast<float>(clocks.real);
}
float Time::UnscaledDeltaTime() {
    return clocks.unscaledDelta;
}
float Time::TimeScale() {
    return clocks.scale;
}
void Time::SetTimeScale(float scale) {
    // Zero freezes game time while real time and frames go on. A change made during a frame counts
    // from the next Step, as this frame's delta is already set.
    clocks.scale = scale < 0 ? 0 : scale;
}
int Time::FrameCount() {
    return clocks.frame;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(clocks.real);
}
long long Time::RealtimeMilliseconds() {
    return static_cast<long long>(clocks.real * 1000.0);
}
double Time::GameSeconds() {
    return clocks.game;
}
double Time::RealSeconds() {
    return clocks.real;
}

// ---- The frame ----

void Engine::Step(float realDelta) {
    detail::RequireMainThread("Engine::Step");
    if (realDelta < 0) realDelta = 0;
    if (loop.pauseCauses != 0) {
        // Real time moves even while paused, which lets StepSeconds reach its end; the frame
        // count, deltas and game time stay as they were.
        clocks.real += realDelta;
        return;
    }
    ++clocks.frame;
    clocks.unscaledDelta = realDelta;
    // A real delta of 0.02 at scale 0.5 moves the game by 0.01.
    clocks.delta = realDelta * clocks.scale;
    clocks.real += realDelta;
    clocks.game += clocks.delta;

    // The frame, in its one order (docs/architecture.md, "The frame").
    struct FrameScope {
        FrameScope() { loop.inFrame = true; }
        // A destructor clears the flag, so it also drops when an exception leaves the frame.
        ~FrameScope() { loop.inFrame = false; }
    } inFrame;
    EngineKey key;
    Lifecycle::RunStartPass(key);
    Run(FrameHook::Input);
    Run(FrameHook::PointerEvents);
    MainThread::Drain();
    SceneManager::Tick();
    Lifecycle::RunUpdates(false, key);
    detail::RunLane(detail::Lane::Update);
    detail::RunLane(detail::Lane::Routine);
    Run(FrameHook::Tweens);
    Lifecycle::RunUpdates(true, key);
    Run(FrameHook::Particles);
    // Before layout and draw, so that they come after this frame's queued destructions; the pass
    // at the end takes what was queued since.
    Lifecycle::RunDestroyPass(key);
    Run(FrameHook::Layout);
    Run(FrameHook::AssetLoads);
    Run(FrameHook::TextureRelease);
    Run(FrameHook::Draw);
    detail::RunEndOfFrame();
    Lifecycle::RunDestroyPass(key);
}

void Engine::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        Step(realDelta);
}

void Engine::StepSeconds(double seconds, float realDelta) {
    // Summed steps can land a hair short of the end, and without this slack a whole extra step
    // would run. Steps are never split: 1 second in steps of 0.3 runs four and ends at 1.2.
    double end = clocks.real + seconds - 1e-9;
    while (clocks.real < end)
        Step(realDelta);
}

void Engine::SimulatePause(bool paused) {
    SetPaused(PauseCause::Device, paused);
}

void Engine::SetPaused(PauseCause cause, bool paused) {
    const bool was = loop.pauseCauses != 0;
    const auto bit = static_cast<uint8_t>(cause);
    loop.pauseCauses = static_cast<uint8_t>(paused ? loop.pauseCauses | bit : loop.pauseCauses & ~bit);
    // Behaviours hear only the change between no cause and some cause. If two causes are set and
    // one is cleared, the engine stays paused and nothing is sent.
    if ((loop.pauseCauses != 0) == was) return;
    Lifecycle::Broadcast("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); }, {});
}

void Engine::SimulateQuit() {
    // Set before the broadcast, so handlers already see IsQuitting as true.
    loop.quitting = true;
    Lifecycle::Broadcast("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); }, {});
}

bool Engine::IsPaused() {
    return loop.pauseCauses != 0;
}
bool Engine::IsQuitting() {
    return loop.quitting;
}

void Engine::SetFrameHook(FrameHook place, std::function<void()> hook) {
    HookAt(place) = std::move(hook);
}

void Engine::AddResetHook(const std::string& name, std::function<void()> hook) {
    for (auto& entry : ResetHooks())
        if (entry.first == name) {
            // Replaced in place, so a hook keeps its position in the reset order.
            entry.second = std::move(hook);
            return;
        }
    ResetHooks().emplace_back(name, std::move(hook));
}

void Engine::Guard(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogError(
            Debug::Format("Exception in {0}: {1}", where, ExceptionText(std::current_exception())));
    }
}

std::string Engine::Describe(const Object* obj) {
    if (!obj) return "(none)";
    if (auto* c = dynamic_cast<const Component*>(obj)) {
        // A component not attached to an object shows "?" as its owner.
        std::string owner = c->GetGameObject() ? c->GetGameObject()->Name() : std::string("?");
        return "'" + owner + "' (" + c->TypeName() + ")";
    }
    return "'" + obj->Name() + "'";
}

bool Engine::TearingDown() {
    return loop.tearingDown;
}
bool Engine::InFrame() {
    return loop.inFrame;
}

LoopCounts Engine::Counts() {
    return {Lifecycle::EnabledCount(), Lifecycle::UpdatingCount(false), Lifecycle::UpdatingCount(true)};
}

void Engine::Reset() {
    // Raised first, so hooks and destructors run below can ask TearingDown; the fresh Loop lowers
    // it again.
    loop.tearingDown = true;
    // A hook must not add a new name while this runs: the list could move under the walk.
    for (auto& [name, hook] : ResetHooks())
        Guard(name, hook);
    SceneManager::Reset();
    Resources::Reset();
    detail::DestroyAllTaskFrames();
    PlayerPrefs::Reset();
    Application::Reset();
    Random::Reset();
    WallClock::Reset();
    detail::ResetScheduler();
    MainThread::Reset();
    Lifecycle::Reset({});
    loop = Loop{};
    clocks = Clocks{};
    Debug::Reset();
}

} // namespace engine
