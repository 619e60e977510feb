/*
 * Runs scene loads as coroutines of two kinds. Plain loads and unloads wait until the engine's
 * operation is done. Held loads stop short of activation, so they wait for the ready mark instead
 * and return the operation, which the caller must pass to AllowSceneActivation for the scene to
 * open. Each load first checks whether the scene is loaded and, if so, starts nothing.
 */
#include "game/core/wrappers/SceneLoader.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Kelu::Common::SceneManagement {
namespace {
// Where a load with held activation stops.
constexpr float ReadyProgress = 0.9f;
} // namespace

std::shared_ptr<engine::AsyncOperation> SceneLoader::StartHeldLoad(const std::string& sceneName,
                                                                   engine::LoadSceneMode mode) {
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    // Set straight after the start, before any wait, so that the load cannot run on into
    // activation.
    op->SetAllowSceneActivation(false);
    return op;
}

bool SceneLoader::IsSceneLoaded(const std::string& sceneName) {
    return engine::SceneManager::IsLoaded(sceneName);
}

// A null operation is accepted because the preloads give one when the scene is loaded already.
void SceneLoader::AllowSceneActivation(const std::shared_ptr<engine::AsyncOperation>& op) {
    if (op) op->SetAllowSceneActivation(true);
}

// The name is taken by value since the coroutine can outlive the call; a reference could dangle
// after the first wait.
engine::Task<> SceneLoader::LoadAsync(std::string sceneName, engine::LoadSceneMode mode) {
    if (IsSceneLoaded(sceneName)) {
        engine::Debug::LogWarning("Scene " + sceneName + " already loaded.");
        co_return;
    }
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    // Captures the shared pointer by copy, so the condition holds the operation for as long as it
    // is being polled.
    auto done = [op] { return op->IsDone(); };
    co_await engine::WaitUntil(done);
}

engine::Task<> SceneLoader::UnloadAsync(std::string sceneName) {
    if (!IsSceneLoaded(sceneName)) {
        engine::Debug::LogWarning("Scene " + sceneName + " is not loaded.");
        co_return;
    }
    // None when every loaded scene of that name is being unloaded already.
    auto op = engine::SceneManager::UnloadSceneAsync(sceneName);
    if (!op) co_return;
    auto done = [op] { return op->IsDone(); };
    co_await engine::WaitUntil(done);
}

engine::Task<std::shared_ptr<engine::AsyncOperation>>
SceneLoader::PreloadAsync(std::string sceneName, engine::LoadSceneMode mode,
                          engine::CancellationToken token) {
    if (IsSceneLoaded(sceneName)) {
        engine::Debug::LogWarning("Scene " + sceneName + " is already loaded.");
        co_return nullptr;
    }
    auto op = StartHeldLoad(sceneName, mode);
    // A token cancelled beforehand fails the task here, before any waiting, though the load has
    // already been started.
    token.ThrowIfCancellationRequested();
    // Waiting for the ready mark alone would leave a cancelled caller suspended until the load got
    // that far, so cancellation ends the wait too.
    auto readyOrCancelled = [op, token] {
        return token.IsCancellationRequested() || op->Progress() >= ReadyProgress;
    };
    co_await engine::WaitUntil(readyOrCancelled);
    // The wait ends for either of two reasons; this second check keeps a cancelled preload from
    // being logged and returned as ready.
    token.ThrowIfCancellationRequested();
    engine::Debug::Log("Scene " + sceneName + " preloaded (waiting for activation)");
    co_return op;
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> SceneLoader::PreloadAsync(std::string sceneName) {
    if (IsSceneLoaded(sceneName)) co_return nullptr;
    auto op = StartHeldLoad(sceneName, engine::LoadSceneMode::Additive);
    auto ready = [op] { return op->Progress() >= ReadyProgress; };
    co_await engine::WaitUntil(ready);
    co_return op;
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> SceneLoader::Preload(std::string sceneName) {
    return PreloadAsync(std::move(sceneName));
}

engine::Task<std::shared_ptr<engine::AsyncOperation>>
SceneLoader::LoadWithProgress(std::string sceneName, ProgressCallback onProgress, ReadyCallback onSceneReady,
                              engine::LoadSceneMode mode, engine::CancellationToken token) {
    if (IsSceneLoaded(sceneName)) {
        engine::Debug::LogWarning("Scene " + sceneName + " is already loaded.");
        co_return nullptr;
    }
    auto op = StartHeldLoad(sceneName, mode);
    while (!op->IsDone()) {
        token.ThrowIfCancellationRequested();
        // Rescales the held range to a full bar: 0.45 reports 0.5 and 0.9 reports 1. Progress
        // beyond 0.9 would exceed 1, hence the clamp. Reporting before the ready check means the
        // callback also runs in the pass that finishes.
        if (onProgress) onProgress(std::clamp(op->Progress() / ReadyProgress, 0.0f, 1.0f));
        if (op->Progress() >= ReadyProgress) {
            if (onSceneReady) onSceneReady();
            // Returns with activation still held, so onSceneReady means ready to activate, not
            // opened.
            co_return op;
        }
        // Gives the frame back to the engine; without it the loop would spin on the same progress
        // value.
        co_await engine::WaitForNextFrame{};
    }
    co_return op;
}

} // namespace Kelu::Common::SceneManagement
