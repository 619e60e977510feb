// The whole start-up, from the first scene to the lobby: "InitScene" with the ads manager, analytics,
// the remote configuration and the catalogue warm-up, then the switch to "GamePlay" and its lobby.
// The start-up waits 4 s of game time before its app-open chance; that wait is shortened to nothing,
// so what is measured is the work, stepped at 1/60 s a frame as fast as it runs. The reference is
// loading "GamePlay" alone, as a launch without the start-up would.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/GameContent.h"
#include "game/core/const/SceneConst.h"
#include "game/init/InitAds.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path FreshDataFolder() {
    auto dir = std::filesystem::temp_directory_path() / "dressup-startup-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void FreshEngine() {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetPersistentDataPath(FreshDataFolder().string());
    game::RegisterGameContent();
}

bool InLobby() {
    auto* active = engine::SceneManager::GetActiveScene();
    return active && active->Name() == SceneConst::GamePlayScene && !engine::SceneManager::IsLoaded(SceneConst::InitScene);
}

void FirstLaunchToLobby(benchmark::State& state) {
    game::InitAds::appOpenStartDelay = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshEngine();
        state.ResumeTiming();
        engine::SceneManager::LoadScene(game::FirstSceneName());
        frames = 0;
        while (!InLobby() && frames < 6000) {
            engine::Engine::Step(1.0f / 60.0f);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    game::InitAds::appOpenStartDelay = 4;
    engine::Engine::Reset();
}
BENCHMARK(FirstLaunchToLobby)->Unit(benchmark::kMillisecond);

void GamePlayAlone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshEngine();
        state.ResumeTiming();
        engine::SceneManager::LoadScene(SceneConst::GamePlayScene);
        engine::Engine::Step(1.0f / 60.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(GamePlayAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
