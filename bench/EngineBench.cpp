// The cost of one frame: empty, with 10,000 updating components, with 10,000 routines waiting on
// timers, and after rounds of routines that started waiting and were stopped. Waiting routines sit
// in ordered timer sets, so their frame should cost what an empty one does, and a stopped routine
// takes its wait with it, so no number of rounds makes the frame dearer.
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Count = 10000;

struct EmptyUpdate : engine::Behaviour {
    void Update() override {}
};

// Hosts the routines without an Update of its own worth measuring.
struct RoutineHost : engine::Behaviour {};

engine::Routine WaitLong() {
    // Far beyond any benchmark's run, so no timer comes due while it is measured.
    co_await engine::WaitForSeconds{1.0e9f};
}

void FreshEngine() {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
}

void EmptyFrame(benchmark::State& state) {
    FreshEngine();
    engine::Engine::Step();
    for (auto _ : state)
        engine::Engine::Step();
    engine::Engine::Reset();
}
BENCHMARK(EmptyFrame);

void FrameWith10000Components(benchmark::State& state) {
    FreshEngine();
    for (int i = 0; i < Count; ++i)
        engine::GameObject::Create("Updater")->AddComponent<EmptyUpdate>();
    // Start runs in the first frame; measure the frames after it.
    engine::Engine::Step();
    for (auto _ : state)
        engine::Engine::Step();
    state.counters["components"] = static_cast<double>(engine::Engine::LiveBehaviourCount());
    engine::Engine::Reset();
}
BENCHMARK(FrameWith10000Components);

// The reference for the frame above: a plain loop calling the same components' Update through the
// virtual table, without the engine's frame around it.
void LoopOver10000Updates(benchmark::State& state) {
    FreshEngine();
    std::vector<EmptyUpdate*> updaters;
    for (int i = 0; i < Count; ++i)
        updaters.push_back(engine::GameObject::Create("Updater")->AddComponent<EmptyUpdate>());
    engine::Engine::Step();
    for (auto _ : state) {
        for (EmptyUpdate* u : updaters)
            u->Update();
        benchmark::ClobberMemory();
    }
    engine::Engine::Reset();
}
BENCHMARK(LoopOver10000Updates);

void FrameWith10000WaitingRoutines(benchmark::State& state) {
    FreshEngine();
    auto* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    for (int i = 0; i < Count; ++i)
        host->StartRoutine(WaitLong());
    engine::Engine::Step();
    for (auto _ : state)
        engine::Engine::Step();
    state.counters["waiting"] = static_cast<double>(engine::detail::PendingWaits());
    engine::Engine::Reset();
}
BENCHMARK(FrameWith10000WaitingRoutines);

engine::Routine WaitForNever() {
    co_await engine::WaitUntil([] { return false; });
}

// Each round starts 10,000 routines, half on a long timer and half on a condition that never
// holds, steps a frame, stops them all and steps again; then one frame is measured.
void FrameAfterStoppedRoutines(benchmark::State& state) {
    FreshEngine();
    auto* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    for (int64_t round = 0; round < state.range(0); ++round) {
        for (int i = 0; i < Count; ++i)
            host->StartRoutine(i % 2 ? WaitLong() : WaitForNever());
        engine::Engine::Step();
        host->StopAllRoutines();
        engine::Engine::Step();
    }
    for (auto _ : state)
        engine::Engine::Step();
    state.counters["waiting"] = static_cast<double>(engine::detail::PendingWaits());
    engine::Engine::Reset();
}
BENCHMARK(FrameAfterStoppedRoutines)->Arg(0)->Arg(1)->Arg(10)->Arg(30)->Arg(100);

} // namespace

BENCHMARK_MAIN();
