#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<ParticleSystem*>& AllSystems() {
    static std::vector<ParticleSystem*> all;
    return all;
}
} // namespace

ParticleSystem::ParticleSystem() {
    // Hooks outlive Reset, so they are set once per process.
    static const bool hooked = [] {
        Engine::SetFrameHook(FrameHook::Particles, [] { SimulateAll(engine::Time::DeltaTime()); });
        Engine::AddResetHook("engine.particles", [] { AllSystems().clear(); });
        return true;
    }();
    (void)hooked;
    AllSystems().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    std::erase(AllSystems(), this);
}

void ParticleSystem::Play() {
    if (IsEmitting()) return;
    playing = true;
    emitting = true;
    time = 0;
}

void ParticleSystem::Stop() {
    if (!IsEmitting()) return;
    emitting = false;
    emissionEnd = time;
}

void ParticleSystem::SimulateAll(float deltaTime) {
    // Handlers may make or destroy systems; only those alive when the phase began are simulated.
    std::vector<Ref<ParticleSystem>> snapshot(AllSystems().begin(), AllSystems().end());
    for (auto& ref : snapshot)
        if (ParticleSystem* ps = ref.get()) ps->Simulate(deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!playing || IsDestroyRequested()) return;
    GameObject* go = GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    time += deltaTime;
    if (emitting && !loop && time >= duration) {
        emitting = false;
        emissionEnd = duration;
    }
    if (!emitting && time >= emissionEnd + startLifetime) Stopped();
}

void ParticleSystem::Stopped() {
    playing = false;
    GameObject* go = GetGameObject();
    switch (stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        go->SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Object::Destroy(go);
        break;
    case ParticleSystemStopAction::Callback:
        for (auto* handler : go->GetComponents<ParticleSystemStoppedHandler>())
            Engine::Guard("OnParticleSystemStopped of " + Engine::Describe(dynamic_cast<Component*>(handler)),
                          [handler] { handler->OnParticleSystemStopped(); });
        break;
    }
}

} // namespace engine
