// One raise of a parameterless event on the bus with 1, 10 and 100 callbacks bound to live
// components, against a plain loop calling as many std::function callbacks: the price of the lock,
// the snapshot, the liveness checks and the parameterless wrapper.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/events/EventManager.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct Listener : engine::Behaviour {
    int heard = 0;
    void OnNextStep() { ++heard; }
};

std::vector<Listener*> MakeListeners(int count) {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    std::vector<Listener*> listeners;
    for (int i = 0; i < count; ++i)
        listeners.push_back(engine::GameObject::Create("Listener")->AddComponent<Listener>());
    return listeners;
}

void RaiseOnBus(benchmark::State& state) {
    auto listeners = MakeListeners(static_cast<int>(state.range(0)));
    for (Listener* l : listeners)
        EventManager::RegisterEvent(GameEvents::NextStep,
                                    EventManager::Action::Bind<&Listener::OnNextStep>(l));
    for (auto _ : state)
        EventManager::TriggerEvent(GameEvents::NextStep);
    benchmark::DoNotOptimize(listeners.front()->heard);
    engine::Engine::Reset();
}
BENCHMARK(RaiseOnBus)->Arg(1)->Arg(10)->Arg(100);

void LoopOverFunctions(benchmark::State& state) {
    auto listeners = MakeListeners(static_cast<int>(state.range(0)));
    std::vector<std::function<void()>> callbacks;
    for (Listener* l : listeners)
        callbacks.emplace_back([l] { l->OnNextStep(); });
    for (auto _ : state) {
        for (const auto& cb : callbacks)
            cb();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front()->heard);
    engine::Engine::Reset();
}
BENCHMARK(LoopOverFunctions)->Arg(1)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
