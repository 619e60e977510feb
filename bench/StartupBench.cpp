// The whole start-up as the game binary runs it, from an empty engine to a lobby that takes taps:
// the engine reset, the game's content registered, the first scene "InitScene" (launch count and save
// file, ads manager, analytics, remote configuration, catalogue warm-up), the app-open chance, the
// switch to "GamePlay", and frames until the daily reward popup that the lobby opens at every start is
// there, plus one frame. Frames are stepped at 1/60 s as fast as they run; the 4 s of game time before
// the app-open chance are shortened to nothing, the other waits of the start-up stay as they are.
// The reference is the same lobby reached by loading "GamePlay" directly, as a launch without the
// start-up would.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/GameContent.h"
#include "game/core/const/SceneConst.h"
#include "game/init/InitAds.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr float Frame = 1.0f / 60.0f;
// No run comes near it; it only stops a broken start-up from looping for ever.
constexpr int MaxFrames = 6000;

std::string FreshDataFolder() {
    auto dir = std::filesystem::temp_directory_path() / "dressup-startup-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

bool InteractiveLobby() {
    auto* active = engine::SceneManager::GetActiveScene();
    return active && active->Name() == SceneConst::GamePlayScene &&
           !engine::SceneManager::IsLoaded(SceneConst::InitScene) &&
           engine::SceneManager::IsLoaded(SceneConst::DailyRewardScene);
}

// What the process does from its start: a clean engine, the content, the first scene, then frames
// until the lobby takes taps. Returns the frames played.
int LaunchToLobby(const std::string& dataFolder, const std::string& firstScene) {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetPersistentDataPath(dataFolder);
    game::RegisterGameContent();
    engine::SceneManager::LoadScene(firstScene);
    int frames = 0;
    while (!InteractiveLobby() && frames < MaxFrames) {
        engine::Engine::Step(Frame);
        ++frames;
    }
    engine::Engine::Step(Frame);
    return frames + 1;
}

// The app goes to the background: the save file is written, as a launch leaves it.
void Background() {
    engine::Engine::SimulatePause(true);
    engine::Engine::Step(Frame);
}

// Each iteration one launch on a fresh data folder, after an untimed earlier launch when asked;
// the start-up's 4 s before the app-open chance shortened to nothing.
void Launches(benchmark::State& state, const std::string& firstScene, bool afterAnEarlierLaunch) {
    game::InitAds::appOpenStartDelay = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = FreshDataFolder();
        if (afterAnEarlierLaunch) {
            LaunchToLobby(folder, firstScene);
            Background();
        }
        state.ResumeTiming();
        frames = LaunchToLobby(folder, firstScene);
    }
    state.counters["frames"] = frames;
    game::InitAds::appOpenStartDelay = 4;
    engine::Engine::Reset();
}

void FirstLaunchToInteractiveLobby(benchmark::State& state) {
    Launches(state, game::FirstSceneName(), false);
}
BENCHMARK(FirstLaunchToInteractiveLobby)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A later launch on the save of an earlier one: no app-open ad fills, so the start-up makes its 16
// tries 0.25 s of real time apart (4 s of frames) before it switches.
void LaterLaunchToInteractiveLobby(benchmark::State& state) {
    Launches(state, game::FirstSceneName(), true);
}
BENCHMARK(LaterLaunchToInteractiveLobby)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void GamePlayAloneToInteractiveLobby(benchmark::State& state) {
    Launches(state, SceneConst::GamePlayScene, false);
}
BENCHMARK(GamePlayAloneToInteractiveLobby)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
