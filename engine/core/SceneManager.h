#pragma once
// Scenes by name: a registry of builders, loading (single or additive, held activation), unloading,
// the active scene, and the scene that keeps objects across loads.
#include "engine/async/Awaitable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// One asynchronous load or unload. With activation held a load stops at progress 0.9 and makes
// no object; allowing activation makes the objects in the next scene step.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation = allow; }
    void WhenDone(std::function<void()> f) { completion.WhenDone(std::move(f)); }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    bool allowSceneActivation = true;
    Completion completion;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // The builder makes the scene's objects (GameObject::Create without a parent puts them in it).
    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Without loading steps: the scene change takes effect at the frame's scene-change point (step 5,
    // this frame's when the call comes before it, else the next frame's), never under the caller, and
    // the scene can be found by name from then on. An unknown name logs an error at once.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name. Null when none is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static bool IsLoaded(const std::string& name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // Loaded scenes in load order, followed by the persistent scene when it exists.
    static std::vector<Scene*> AllLoadedScenes(bool includePersistent = true);

    static void DontDestroyOnLoad(GameObject* obj);
    static Scene* PersistentScene();

    // Raised once a load has made its objects, for single and additive loads.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();

    // Tests: the number of scene steps a load of `name` takes to reach 0.9 (default 1).
    static void SetLoadSteps(const std::string& name, int steps);

    // What a loading screen asks of a managed engine to free memory. Assets here are freed as soon as
    // nothing holds them, and there is no collector, so both have nothing to do.
    static void UnloadUnusedAssets() {}
    static void CollectGarbage() {}

    // The scene-change point of the frame: loads and unloads take their step, and the scenes they
    // replace are destroyed. Requests made meanwhile wait for the next frame's.
    static void Tick();
    // Runs the scene-change point at once, between frames: for tests and for the app before its first
    // frame. Inside a frame or an engine callback it does nothing but log an error.
    static void ApplyPendingChanges();
    static void Reset();
    // The scene that new root objects go to: the one being built, else the active one.
    static Scene* SceneForNewObjects();
};

} // namespace engine
