#pragma once
// Drives the engine's asynchronous scene loads and unloads for SceneProvider. Every wait is
// checked once per frame in the update phase.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <string>

namespace Kelu::Common::SceneManagement {

class SceneLoader {
public:
    using ProgressCallback = engine::Delegate<void(float)>;
    using ReadyCallback = engine::Delegate<void()>;

    // Loads with activation held, reporting progress / 0.9 (clamped to 0..1) every frame, and
    // gives the operation once it reaches 0.9, after onSceneReady. None, with a warning, when the
    // scene is loaded already. A cancelled token fails the task; the engine's load goes on.
    static engine::Task<std::shared_ptr<engine::AsyncOperation>>
    LoadWithProgress(std::string sceneName, ProgressCallback onProgress = {}, ReadyCallback onSceneReady = {},
                     engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                     engine::CancellationToken token = {});
    // An additive load held at 0.9; none, silently, when the scene is loaded already.
    static engine::Task<std::shared_ptr<engine::AsyncOperation>> Preload(std::string sceneName);

private:
    friend class SceneProvider;
    static engine::Task<std::shared_ptr<engine::AsyncOperation>>
    PreloadAsync(std::string sceneName, engine::LoadSceneMode mode, engine::CancellationToken token);
    static engine::Task<std::shared_ptr<engine::AsyncOperation>> PreloadAsync(std::string sceneName);
    static engine::Task<> LoadAsync(std::string sceneName,
                                    engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    static engine::Task<> UnloadAsync(std::string sceneName);
    static void AllowSceneActivation(const std::shared_ptr<engine::AsyncOperation>& op);
    static bool IsSceneLoaded(const std::string& sceneName);
    static std::shared_ptr<engine::AsyncOperation> StartHeldLoad(const std::string& sceneName,
                                                                 engine::LoadSceneMode mode);
};

} // namespace Kelu::Common::SceneManagement
