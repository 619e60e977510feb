/*
 * The front door to scene changes, joining the data store to the loader. Opening a scene files its
 * data under the scene's name and then starts the load; closing drops the data and then unloads.
 * The preloading calls pass straight through and store no data, so a scene opened that way needs
 * its data set separately, before Activate.
 */
#include "game/core/wrappers/SceneProvider.h"

namespace Kelu::Common::SceneManagement {

engine::Task<> SceneProvider::Add(std::string sceneName, std::any data) {
    // Stored before the load starts, so the scene's code can find it on waking, and before the
    // name is moved from. If the scene is loaded already, the entry is still replaced although no
    // load follows.
    SceneDataProvider::SetData(sceneName, std::move(data));
    return SceneLoader::LoadAsync(std::move(sceneName), engine::LoadSceneMode::Additive);
}

engine::Task<> SceneProvider::Load(std::string sceneName, std::any data) {
    SceneDataProvider::SetData(sceneName, std::move(data));
    return SceneLoader::LoadAsync(std::move(sceneName), engine::LoadSceneMode::Single);
}

engine::Task<> SceneProvider::Close(std::string sceneName) {
    // The data goes at once, not when the unload finishes, and it goes even if the scene turns out
    // not to be loaded.
    SceneDataProvider::Remove(sceneName);
    return SceneLoader::UnloadAsync(std::move(sceneName));
}

engine::Task<std::shared_ptr<engine::AsyncOperation>>
SceneProvider::Preload(std::string sceneName, engine::LoadSceneMode mode, engine::CancellationToken token) {
    return SceneLoader::PreloadAsync(std::move(sceneName), mode, std::move(token));
}

void SceneProvider::Activate(const std::shared_ptr<engine::AsyncOperation>& preloadOp) {
    SceneLoader::AllowSceneActivation(preloadOp);
}

engine::Task<std::shared_ptr<engine::AsyncOperation>>
SceneProvider::LoadWithProgress(std::string sceneName, SceneLoader::ProgressCallback onProgress,
                                SceneLoader::ReadyCallback onSceneReady, engine::LoadSceneMode mode,
                                engine::CancellationToken token) {
    return SceneLoader::LoadWithProgress(std::move(sceneName), std::move(onProgress), std::move(onSceneReady),
                                         mode, std::move(token));
}

} // namespace Kelu::Common::SceneManagement
