/*
 * Carries out the change from the first scene to the game scene as one routine, which
 * InitSceneLoader and InitAds both await with their own operation and wait.
 */
#include "game/init/InitSceneLoader.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/const/SceneConst.h"
#include "game/core/wrappers/SceneProvider.h"

namespace game {

using Kelu::Common::SceneManagement::SceneProvider;

// The reference is written and read across suspensions, so the caller's pointer must stay alive
// until Activate has used it.
engine::Routine SwitchToGamePlay(std::shared_ptr<engine::AsyncOperation>& preloadOp, float waitSeconds) {
    engine::Application::SetTargetFrameRate(60);
    preloadOp = co_await SceneProvider::Preload(SceneConst::GamePlayScene, engine::LoadSceneMode::Additive);
    if (!preloadOp) {
        engine::Debug::LogError("The start-up could not preload the game scene");
        co_return;
    }
    if (waitSeconds > 0) co_await engine::WaitForSeconds{waitSeconds};
    SceneProvider::Activate(preloadOp);
    co_await engine::WaitUntil([] { return engine::SceneManager::IsLoaded(SceneConst::GamePlayScene); });
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(SceneConst::GamePlayScene));
    // Closed last, when the game scene is loaded and active; a failed preload returns earlier and
    // leaves the first scene open.
    co_await SceneProvider::Close(SceneConst::InitScene);
}

void InitSceneLoader::Start() {
    StartRoutine(LoadScene());
}

engine::Routine InitSceneLoader::LoadScene() {
    engine::Routine change = SwitchToGamePlay(preloadOp, waitSeconds);
    co_await std::move(change);
}

} // namespace game
