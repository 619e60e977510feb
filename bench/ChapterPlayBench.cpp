// Playing the whole story headless, chapters 0 to 9, from the lobby's story button to each finish
// page's Next, by a player who answers every request in the next frame. The figure that counts is game time played per
// second of real time (the counter "x_real_time").
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/GameContent.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/ui/UiController.h"
#include "tests/game/story/AutoPlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr int Chapters = 10;

// One playthrough of the story from the lobby's story button; returns the game seconds it took, or a
// negative number when a chapter did not reach its finish page's Next.
float PlayStory() {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    game::RegisterGameContent();
    engine::SceneManager::LoadScene("GamePlay");
    engine::Engine::StepFrames(2, storytest::Dt);
    storytest::EventLog events;
    storytest::AutoPlayer player;
    const float start = engine::Time::CurrentTime();
    auto* lobby = engine::FindObjectOfType<UiController>();
    if (!lobby || !lobby->storyModeBtn) return -1;
    lobby->storyModeBtn->OnClick().Invoke();
    for (int chapter = 0; chapter < Chapters; ++chapter) {
        const int handed = chapter + 1;
        int frame = 0;
        const bool finished = player.PlayUntil(
            [&] {
                // The player looks for the character choice and the tidy-up's props twice a second,
                // in the chapters that have them, so that looking costs the game's frames little.
                if (frame++ % 30 == 0 && chapter == 0)
                    if (auto* choice = engine::FindObjectOfType<game::SelectChar>(); choice && choice->select)
                        choice->select->OnClick().Invoke();
                if (frame % 30 == 0 && chapter == 2)
                    for (auto* prop : engine::FindObjectsOfType<game::ItemMiniGame2>())
                        if (prop->IsInit() && prop->parent) {
                            prop->GetTransform()->SetPosition(prop->parent->Position());
                            engine::PointerEventData data;
                            prop->EventTrigger()->OnPointerUp(data);
                        }
                return events.Count(GameEvents::UpdateChapter) >= handed;
            },
            300);
        if (!finished || events.Count(GameEvents::UpdateFinishTime) < handed) return -1;
    }
    return engine::Time::CurrentTime() - start;
}

void WholeStory(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "dressup-chapter-bench";
    std::filesystem::remove_all(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    double gameSeconds = 0, realSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const float played = PlayStory();
        if (played < 0) {
            state.SkipWithError("a chapter did not reach its finish page");
            break;
        }
        gameSeconds += played;
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / realSeconds;
    engine::Engine::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(WholeStory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
