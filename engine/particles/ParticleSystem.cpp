/*
 * Keeps the clock of each particle system and works out when it has stopped; no particle is
 * computed here. The first system constructed hooks SimulateAll into the frame loop, and OnEnable
 * joins the shared registry that SimulateAll walks. Play starts the clock at zero, and Stop or the
 * end of a non-looping duration fixes emissionEnd. Once startLifetime has passed after that,
 * Stopped carries out the stop action.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
EnabledRegistry<ParticleSystem>& Systems() {
    static EnabledRegistry<ParticleSystem> systems;
    return systems;
}
} // namespace

ParticleSystem::ParticleSystem() {
    // Hooks outlive Reset, so they are set once per process.
    static const bool hooked = [] {
        Engine::SetFrameHook(FrameHook::Particles, [] { SimulateAll(engine::Time::DeltaTime()); });
        Engine::AddResetHook("engine.particles", [] { Systems().Clear(); });
        return true;
    }();
    (void)hooked;
}

void ParticleSystem::OnEnable() {
    Systems().Join(this);
}

void ParticleSystem::Play() {
    // A system whose emission has ended while its particles live on is no longer emitting, so Play
    // restarts its clock.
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
    // Handlers may make, switch off or destroy systems; only those enabled when the phase began are
    // simulated, while they stay so.
    for (auto& ref : Systems().Live())
        if (ParticleSystem* ps = ref.get(); ps && ps->IsActiveAndEnabled()) ps->Simulate(deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!playing || IsDestroyRequested()) return;
    GameObject* go = GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    time += deltaTime;
    // With a duration of 5 and a lifetime of 5, a frame reaching 5.02 still records 5 as the end,
    // and the system stops in the first frame at or past 10.
    if (emitting && !loop && time >= duration) {
        emitting = false;
        emissionEnd = duration;
    }
    if (!emitting && time >= emissionEnd + startLifetime) Stopped();
}

void ParticleSystem::Stopped() {
    // Cleared before the action runs, so that a handler calling Play is not undone afterwards.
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
