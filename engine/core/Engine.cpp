#include "engine/core/Engine.h"

#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Clocks {
    double game = 0, real = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    int frame = 0;
};
Clocks clocks;

struct Loop {
    std::vector<Behaviour*> behaviours; // enabled ones, in the order they were enabled; holes are null
    size_t holes = 0;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    bool paused = false;
    bool quitting = false;
    bool tearingDown = false;
    bool inFrame = false;
};
Loop loop;

std::map<Phase, std::vector<std::pair<std::string, std::function<void()>>>>& PhaseHooks() {
    static std::map<Phase, std::vector<std::pair<std::string, std::function<void()>>>> hooks;
    return hooks;
}
std::vector<std::pair<std::string, std::function<void()>>>& ResetHooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}

std::string ExceptionText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

void RunPhase(Phase phase) {
    auto it = PhaseHooks().find(phase);
    if (it == PhaseHooks().end()) return;
    auto hooks = it->second;
    for (auto& [name, hook] : hooks)
        Engine::Guard(name, hook);
}

} // namespace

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

// ---- Behaviour bookkeeping ----

const Object* Engine::AsObject(Behaviour* b) {
    return b;
}

void Engine::ReportHookFailure(const char* hook, Behaviour* b, std::exception_ptr e) {
    Debug::LogError(Debug::Format("Exception in {0} of {1}: {2}", hook, Describe(b), ExceptionText(e)));
}

void Engine::CompactBehaviours() {
    std::vector<Behaviour*> packed;
    packed.reserve(loop.behaviours.size() - loop.holes);
    for (Behaviour* b : loop.behaviours) {
        if (!b) continue;
        b->updateSlot = static_cast<int64_t>(packed.size());
        packed.push_back(b);
    }
    loop.behaviours = std::move(packed);
    loop.holes = 0;
}

void Engine::RunStartPass() {
    auto queue = std::move(loop.startQueue);
    loop.startQueue.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b || b->IsDestroyRequested() || b->started) continue;
        if (!b->IsActiveAndEnabled()) {
            b->startQueued = false;
            continue;
        }
        b->started = true;
        CallHook("Start", b, [b] { b->Start(); });
    }
}

void Engine::RunUpdates(bool late) {
    const char* hook = late ? "LateUpdate" : "Update";
    size_t n = loop.behaviours.size();
    for (size_t i = 0; i < n && i < loop.behaviours.size(); ++i) {
        Behaviour* b = loop.behaviours[i];
        if (!b || !b->started) continue;
        RunningFor running(b);
        try {
            if (late)
                b->LateUpdate();
            else
                b->Update();
        } catch (...) {
            ReportHookFailure(hook, b, std::current_exception());
        }
    }
    if (loop.holes > 64 && loop.holes * 2 > loop.behaviours.size()) CompactBehaviours();
}

void Engine::Broadcast(const char* hook, const std::function<void(Behaviour*)>& call) {
    std::vector<Ref<Behaviour>> snapshot;
    for (Behaviour* b : loop.behaviours)
        if (b) snapshot.emplace_back(b);
    for (auto& ref : snapshot) {
        Behaviour* b = ref.get();
        if (!b || b->updateSlot < 0) continue;
        CallHook(hook, b, [&] { call(b); });
    }
}

void Engine::OnBehaviourEnabled(Behaviour* b) {
    if (b->updateSlot < 0) {
        b->updateSlot = static_cast<int64_t>(loop.behaviours.size());
        loop.behaviours.push_back(b);
    }
    if (!b->started && !b->startQueued) {
        b->startQueued = true;
        loop.startQueue.emplace_back(b);
    }
}

void Engine::OnBehaviourDisabled(Behaviour* b) {
    if (b->updateSlot >= 0) {
        loop.behaviours[static_cast<size_t>(b->updateSlot)] = nullptr;
        ++loop.holes;
        b->updateSlot = -1;
    }
}

size_t Engine::LiveBehaviourCount() {
    return loop.behaviours.size() - loop.holes;
}

bool Engine::TearingDown() {
    return loop.tearingDown;
}
bool Engine::InFrame() {
    return loop.inFrame;
}

void Engine::AwakeAndEnable(Behaviour* b) {
    if (!b->awoken) {
        b->awoken = true;
        CallHook("Awake", b, [b] { b->Awake(); });
    }
    if (b->Enabled() && !b->enableCalled && b->GetGameObject()->ActiveInHierarchy() &&
        !b->IsDestroyRequested()) {
        b->enableCalled = true;
        OnBehaviourEnabled(b);
        CallHook("OnEnable", b, [b] { b->OnEnable(); });
    }
}

void Engine::Disable(Behaviour* b) {
    if (!b->enableCalled) return;
    b->enableCalled = false;
    OnBehaviourDisabled(b);
    if (loop.tearingDown) return;
    CallHook("OnDisable", b, [b] { b->OnDisable(); });
}

void Engine::BringToLife(GameObject* root) {
    root->Visit([](GameObject& go) {
        if (!go.ActiveInHierarchy()) return false;
        // Index-based: a hook may add components or switch the object off.
        for (size_t i = 0; i < go.Components().size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go.Components()[i].get())) AwakeAndEnable(b);
        return go.ActiveInHierarchy();
    });
}

void Engine::PutToSleep(GameObject* root) {
    std::vector<Ref<GameObject>> switchedOff;
    root->Visit([&](GameObject& go) {
        if (!go.activeInHierarchy) return false;
        switchedOff.emplace_back(&go);
        return true;
    });
    for (auto& ref : switchedOff)
        if (GameObject* g = ref.get()) g->activeInHierarchy = false;
    for (auto& ref : switchedOff) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(g->components[i].get())) {
                EndRoutinesOf(b);
                Disable(b);
            }
        }
    }
}

void Engine::QueueDestroy(Object* obj) {
    loop.destroyQueue.emplace_back(obj);
}

void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        Ref<GameObject> self(go);
        if (go->activeInHierarchy) PutToSleep(go);
        std::vector<Ref<Behaviour>> awoken;
        go->Visit([&](GameObject& g) {
            for (const auto& c : g.components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    EndRoutinesOf(b);
                    if (b->awoken) awoken.emplace_back(b);
                }
            return true;
        });
        for (auto& ref : awoken)
            if (Behaviour* b = ref.get()) CallHook("OnDestroy", b, [b] { b->OnDestroy(); });
        if (self) go->Detach().reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        Ref<Component> self(c);
        GameObject* owner = c->GetGameObject();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            EndRoutinesOf(b);
            Disable(b);
            if (b->awoken) CallHook("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        if (!self || !owner) return;
        auto& list = owner->components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
                return;
            }
    }
}

void Engine::DestroyAtSceneChange(GameObject* root) {
    try {
        DestroyNow(root);
    } catch (...) {
        Debug::LogError(Debug::Format("Exception while destroying {0}: {1}", Describe(root),
                                      ExceptionText(std::current_exception())));
    }
}

void Engine::RunDestroyPass() {
    for (int guard = 0; guard < 1000 && !loop.destroyQueue.empty(); ++guard) {
        auto queue = std::move(loop.destroyQueue);
        loop.destroyQueue.clear();
        for (auto& ref : queue) {
            Object* obj = ref.get();
            if (!obj) continue;
            try {
                DestroyNow(obj);
            } catch (...) {
                Debug::LogError(Debug::Format("Exception while destroying {0}: {1}", Describe(obj),
                                              ExceptionText(std::current_exception())));
            }
        }
    }
}

// ---- The frame ----

void Engine::Step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (loop.paused) {
        clocks.real += realDelta;
        return;
    }
    ++clocks.frame;
    clocks.unscaledDelta = realDelta;
    clocks.delta = realDelta * clocks.scale;
    clocks.real += realDelta;
    clocks.game += clocks.delta;

    struct FrameScope {
        FrameScope() { loop.inFrame = true; }
        ~FrameScope() { loop.inFrame = false; }
    } inFrame;
    RunStartPass();
    RunPhase(Phase::Input);
    MainThread::Drain();
    SceneManager::Tick();
    RunUpdates(false);
    detail::RunLane(detail::Lane::Update);
    detail::RunLane(detail::Lane::Routine);
    RunPhase(Phase::Tweens);
    RunUpdates(true);
    RunPhase(Phase::Particles);
    RunDestroyPass();
    RunPhase(Phase::Render);
    detail::RunEndOfFrame();
    RunDestroyPass();
}

void Engine::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        Step(realDelta);
}

void Engine::StepSeconds(double seconds, float realDelta) {
    double end = clocks.real + seconds - 1e-9;
    while (clocks.real < end)
        Step(realDelta);
}

void Engine::SimulatePause(bool paused) {
    if (loop.paused == paused) return;
    loop.paused = paused;
    Broadcast("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SimulateQuit() {
    loop.quitting = true;
    Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

bool Engine::IsPaused() {
    return loop.paused;
}
bool Engine::IsQuitting() {
    return loop.quitting;
}

void Engine::SetPhaseHook(Phase phase, const std::string& name, std::function<void()> hook) {
    auto& list = PhaseHooks()[phase];
    for (auto& entry : list)
        if (entry.first == name) {
            entry.second = std::move(hook);
            return;
        }
    list.emplace_back(name, std::move(hook));
}

void Engine::AddResetHook(const std::string& name, std::function<void()> hook) {
    for (auto& entry : ResetHooks())
        if (entry.first == name) {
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
        std::string owner = c->GetGameObject() ? c->GetGameObject()->Name() : std::string("?");
        return "'" + owner + "' (" + c->TypeName() + ")";
    }
    return "'" + obj->Name() + "'";
}

void Engine::Reset() {
    loop.tearingDown = true;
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
    loop = Loop{};
    clocks = Clocks{};
    Debug::Reset();
}

} // namespace engine
