// The lobby as the player meets it: one headless frame of the idle lobby (the music, the button
// animations, the play-time counter and the scene's per-frame work, nothing drawn), and the way from
// an empty engine to a lobby that takes taps (content registered, the player state read from a fresh
// data folder, the game scene built and its daily reward popup in). The start-up scene before it is
// StartupBench's.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/GameContent.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/ui/UiController.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::string FreshDataFolder() {
    static int run = 0;
    auto dir = std::filesystem::temp_directory_path() / ("dressup-lobby-bench-" + std::to_string(++run));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Start to an interactive lobby: what the app does at start, then frames until the popup that the
// lobby opens at every start is there to be tapped.
int StartLobby(const std::string& dataFolder) {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetPersistentDataPath(dataFolder);
    game::RegisterGameContent();
    Kelu::BinaryData::DataManager::Instance().LocalData();
    engine::SceneManager::LoadScene(SceneConst::GamePlayScene);
    int frames = 0;
    while (!engine::SceneManager::IsLoaded(SceneConst::DailyRewardScene) && frames < 600) {
        engine::Engine::Step(Frame);
        ++frames;
    }
    engine::Engine::Step(Frame);
    return frames + 1;
}

void StartToInteractiveLobby(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = FreshDataFolder();
        state.ResumeTiming();
        frames = StartLobby(folder);
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Engine::Reset();
}
BENCHMARK(StartToInteractiveLobby)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void LobbyFrame(benchmark::State& state) {
    const std::string folder = FreshDataFolder();
    StartLobby(folder);
    // The lobby settles: the popup's pop-in, the wardrobe's first load, the character's outfit.
    for (int i = 0; i < 120; ++i) engine::Engine::Step(Frame);
    for (auto _ : state) engine::Engine::Step(Frame);
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(LobbyFrame)->Unit(benchmark::kMicrosecond);

// The same lobby once the wardrobe has been opened and closed again: its sheet stays on, out of view,
// with the tab strip and the grid of item buttons under their layout groups.
void LobbyFrameAfterTheWardrobe(benchmark::State& state) {
    const std::string folder = FreshDataFolder();
    StartLobby(folder);
    for (int i = 0; i < 120; ++i) engine::Engine::Step(Frame);
    UiController* ui = engine::FindObjectOfType<UiController>();
    ui->onChangeOutfit->OnClick().Invoke();
    for (int i = 0; i < 60; ++i) engine::Engine::Step(Frame);
    ui->offChangeOutfit->OnClick().Invoke();
    for (int i = 0; i < 60; ++i) engine::Engine::Step(Frame);
    for (auto _ : state) engine::Engine::Step(Frame);
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(LobbyFrameAfterTheWardrobe)->Unit(benchmark::kMicrosecond);

// A tap's hit test in the idle lobby, each after a frame has run (whatever the frame moved, the
// canvases' lists are made again).
void LobbyTapAfterAFrame(benchmark::State& state) {
    const std::string folder = FreshDataFolder();
    StartLobby(folder);
    for (int i = 0; i < 120; ++i) engine::Engine::Step(Frame);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Step(Frame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::EventSystem::RaycastAll({540, 440}));
    }
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(LobbyTapAfterAFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
