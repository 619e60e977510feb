#pragma once
// Every change of scene goes through here: popups are added and closed by name, and the game scene
// is preloaded with its activation held and then activated. Each operation that takes time gives
// a task to await or to let run.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/SceneManager.h"
#include "game/core/wrappers/SceneDataProvider.h"
#include "game/core/wrappers/SceneLoader.h"

#include <any>
#include <memory>
#include <string>

namespace Kelu::Common::SceneManagement {

class SceneProvider {
public:
    // Stores data for the scene (replacing an earlier entry, also with an empty value) and loads it
    // additively; a scene loaded already only logs a warning.
    static engine::Task<> Add(std::string sceneName, std::any data = {});
    // As Add, replacing every loaded scene.
    static engine::Task<> Load(std::string sceneName, std::any data = {});
    // Drops the scene's data and unloads it; a scene that is not loaded only logs a warning.
    static engine::Task<> Close(std::string sceneName);
    // Loaded but not activated: the scene's objects do not exist until Activate. None, with a
    // warning, when the scene is loaded already; a cancelled token fails the task.
    static engine::Task<std::shared_ptr<engine::AsyncOperation>>
    Preload(std::string sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Additive,
            engine::CancellationToken token = {});
    // Lets a preloaded scene finish; its objects come to life over the next frames. None does nothing.
    static void Activate(const std::shared_ptr<engine::AsyncOperation>& preloadOp);
    static engine::Task<std::shared_ptr<engine::AsyncOperation>>
    LoadWithProgress(std::string sceneName, SceneLoader::ProgressCallback onProgress = {},
                     SceneLoader::ReadyCallback onSceneReady = {},
                     engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                     engine::CancellationToken token = {});

    template <typename T> static T GetData(const std::string& sceneName) {
        return SceneDataProvider::GetData<T>(sceneName);
    }
    static bool HasData(const std::string& sceneName) { return SceneDataProvider::HasData(sceneName); }
};

} // namespace Kelu::Common::SceneManagement
