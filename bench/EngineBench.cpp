// The cost of one frame: empty, with 10,000 updating components, and with 10,000 routines waiting
// on timers. Waiting routines sit in a timer heap, so their frame should cost what an empty one does.
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
