// One frame of 10,000 float tweens, against the same 10,000 tweens in tweeny stepped in the same run.
// Ours go through a getter and a setter and check their lifetime links (a target, an owner) each
// step; tweeny's hold the value themselves and carry neither, so the ratio is the price of that.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

namespace {

constexpr int Count = 10000;
// Long enough that no tween ends while it is measured.
constexpr float Seconds = 1.0e6f;

void FreshEngine() {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
}

void MakeTweens(std::vector<float>& values, engine::GameObject* target, engine::GameObject* owner = nullptr) {
    values.assign(Count, 0.0f);
    for (int i = 0; i < Count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        auto t = engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, Seconds)
                     .SetEase(engine::Ease::Linear);
        if (target) t.SetTarget(target);
        if (owner) t.SetLink(owner);
    }
    // The first step reads the start values; measure the steady state after it.
    engine::Engine::Step();
}

void OurFloatTweens(benchmark::State& state, bool withTarget, bool withLink = false) {
    FreshEngine();
    std::vector<float> values;
    MakeTweens(values, withTarget ? engine::GameObject::Create("Target") : nullptr,
               withLink ? engine::GameObject::Create("Owner") : nullptr);
    for (auto _ : state) {
        engine::Engine::Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Count);
    engine::Engine::Reset();
}

void Tweens10000Float(benchmark::State& state) {
    OurFloatTweens(state, false);
}
BENCHMARK(Tweens10000Float);

void Tweens10000FloatWithTarget(benchmark::State& state) {
    OurFloatTweens(state, true);
}
BENCHMARK(Tweens10000FloatWithTarget);

void Tweens10000FloatWithTargetAndLink(benchmark::State& state) {
    OurFloatTweens(state, true, true);
}
BENCHMARK(Tweens10000FloatWithTargetAndLink);

void Tweeny10000Float(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    std::vector<float> values(Count, 0.0f);
    tweens.reserve(Count);
    for (int i = 0; i < Count; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(static_cast<int>(Seconds * 1000)).via(tweeny::easing::linear));
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i)
            values[i] = tweens[i].step(16);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(Tweeny10000Float);

} // namespace

BENCHMARK_MAIN();
