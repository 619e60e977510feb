/*
 * Replaces the current scene, either at once or from a routine that follows an asynchronous load
 * behind an animation. LoadScene picks the animation and lets it cover the screen; its callback
 * starts AnimatedLoad, which feeds it progress each frame and finally has it uncover the new
 * scene. Animations made on demand are kept in listAnim for reuse, apart from the default one. The
 * manager lives under the persistent root, so its routine survives the scene it replaces.
 */
#include "studio/loadscene/LoadSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "studio/common/DDOL.h"
#include "studio/common/LoadSource.h"

#include <typeinfo>

namespace Kelu::Common {

using namespace engine;

Event<std::string> LoadSceneManager::OnLoadSceneDone;
Event<std::string> LoadSceneManager::OnSceneReady;
Event<> LoadSceneManager::BeforeExitScene;
Event<> LoadSceneManager::OnLoadingScene;

namespace {
// The notifications are statics that others subscribe to without making the manager, so they are
// cleared with the rest of the process's state whether or not it was ever made.
const bool resetHooked = [] {
    Engine::AddResetHook("Kelu.Common.LoadSceneManager", [] {
        LoadSceneManager::OnLoadSceneDone.Clear();
        LoadSceneManager::OnSceneReady.Clear();
        LoadSceneManager::BeforeExitScene.Clear();
        LoadSceneManager::OnLoadingScene.Clear();
    });
    return true;
}();
} // namespace

LoadSceneManager& LoadSceneManager::Instance() {
    if (!_instance) Setup();
    return *_instance;
}

// Both assets are checked before anything is instantiated, so a missing one throws without leaving
// a half-built canvas behind.
void LoadSceneManager::Setup() {
    (void)resetHooked;
    auto canvasTemplate = LoadSource::LoadObject<Template>(TemplateName);
    auto settings = LoadSource::LoadObject<LoadSceneSettings>(LoadSceneSettings::AssetName);
    if (!canvasTemplate || !settings)
        throw NullReferenceException(std::string("The loading screen needs the template \"") + TemplateName +
                                     "\" and the asset \"" + LoadSceneSettings::AssetName + "\".");
    GameObject* root = canvasTemplate->Instantiate(DDOL::Instance().GetTransform());
    LoadSceneManager* manager = root ? root->GetComponent<LoadSceneManager>() : nullptr;
    if (!manager)
        throw NullReferenceException(std::string("The template \"") + TemplateName +
                                     "\" has no LoadSceneManager.");
    _instance = manager;
    manager->setting = settings;
    manager->SettingCanvas();
    // A settings asset without a default animation leaves animDefault null, and loads that name no
    // animation then run uncovered.
    if (settings->LoadSceneAnimDefault())
        manager->animDefault = manager->SpawnAnim(settings->LoadSceneAnimDefault());
    // Listens to the engine's own event, so loads started elsewhere are reported too. The canvas
    // gets the new scene's camera before the subscribers are told.
    SceneManager::SceneLoaded().Add(
        Delegate<void(Scene*, LoadSceneMode)>::Bound(manager, [manager](Scene* s, LoadSceneMode) {
            manager->SettingCanvas();
            OnLoadSceneDone.Invoke(s ? s->Name() : std::string());
        }));
}

// Needs setting to be filled in first, which is why Setup assigns it before calling this.
void LoadSceneManager::SettingCanvas() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    canvas->SetWorldCamera(Camera::Main());
    canvas->SetSortingLayerName(setting->Layer());
    canvas->SetSortingOrder(setting->OrderInLayer());
}

// The copy is hidden at once by SetupDefault. A copy without an animation is destroyed again, so a
// failure leaves no stray object under the manager.
AnimLoadSceneBase* LoadSceneManager::SpawnAnim(const TemplateRef<AnimLoadSceneBase>& animTemplate) {
    GameObject* spawned = animTemplate.Get() ? animTemplate.Get()->Instantiate(GetTransform()) : nullptr;
    auto* anim = spawned ? spawned->GetComponent<AnimLoadSceneBase>() : nullptr;
    if (!anim) {
        // The message names the missing component, which is nothing.
        Debug::LogError(Debug::Format("Cannot spawn anim {0}", ""));
        if (spawned) Object::Destroy(spawned);
        return nullptr;
    }
    anim->SetupDefault();
    return anim;
}

// Returns the animation to use for this template: the one already listed for its class, or the new
// copy. With a fade listed, a second template whose root holds the same fade class yields the
// first fade, and the new copy is destroyed.
AnimLoadSceneBase* LoadSceneManager::GetAnim(const TemplateRef<AnimLoadSceneBase>& animTemplate) {
    AnimLoadSceneBase* spawned = SpawnAnim(animTemplate);
    if (!spawned) return nullptr;
    // A template only tells its animation's class once a copy of it exists; a second copy of a class
    // that is already there goes again.
    for (const auto& ref : listAnim) {
        // Entries whose object has been destroyed read as null and are passed over.
        AnimLoadSceneBase* existing = ref.get();
        if (existing && typeid(*existing) == typeid(*spawned)) {
            Object::Destroy(spawned->GetGameObject());
            return existing;
        }
    }
    listAnim.emplace_back(spawned);
    return spawned;
}

void LoadSceneManager::LoadScene(const std::string& sceneName,
                                 const TemplateRef<AnimLoadSceneBase>& animTemplate,
                                 std::function<void()> onDone, LoadType loadSceneType) {
    SceneManager::UnloadUnusedAssets();
    SceneManager::CollectGarbage();
    // The plain load ignores animTemplate and onDone and leaves LastScene as it was.
    if (loadSceneType == LoadType::Default) {
        BeforeExitScene.Invoke();
        SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
        return;
    }
    if (loadSceneType != LoadType::LoadSceneAnim) return;
    AnimLoadSceneBase* anim = animTemplate ? GetAnim(animTemplate) : animDefault.get();
    // The animation may take any time to cover the screen, so start holds Refs and does nothing if
    // the manager is gone by then.
    Ref<LoadSceneManager> self(this);
    Ref<AnimLoadSceneBase> animRef(anim);
    auto start = [self, animRef, sceneName, onDone = std::move(onDone)] {
        if (LoadSceneManager* m = self.get()) m->StartRoutine(m->AnimatedLoad(sceneName, animRef, onDone));
    };
    // Without an animation there is nothing to cover the screen with, and the load goes on at once.
    if (anim)
        anim->BeforeLoad(sceneName, start);
    else
        start();
}

// The parameters are taken by value because the coroutine runs on over many frames, after the
// caller's own strings and callbacks may be gone.
Routine LoadSceneManager::AnimatedLoad(std::string sceneName, Ref<AnimLoadSceneBase> anim,
                                       std::function<void()> onDone) {
    if (anim) anim->StartLoad(sceneName);
    // Noted before the scene is replaced, since afterwards CurrentScene would name the new one.
    std::string noted = CurrentScene();
    BeforeExitScene.Invoke();
    auto op = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
    LastScene = noted;
    bool halfwayRaised = false;
    for (;;) {
        // A null operation counts as finished, so the animation still gets its EndLoad and the
        // screen does not stay covered.
        if (!op || op->IsDone()) {
            if (onDone) onDone();
            auto ready = [sceneName] { OnSceneReady.Invoke(sceneName); };
            // The animation is looked up afresh each time because RemoveAllAnimObj may destroy it
            // during the load. OnSceneReady is then raised directly instead of after the
            // uncovering.
            if (AnimLoadSceneBase* a = anim.get())
                a->EndLoad(sceneName, ready);
            else
                ready();
            co_return;
        }
        if (AnimLoadSceneBase* a = anim.get()) a->UpdateLoad(op->Progress());
        // Strictly above one half: with progress 0.3, 0.5 and 0.6 on successive frames, the event
        // is raised at 0.6 and the flag stops it from being raised again.
        if (!halfwayRaised && op->Progress() > 0.5f) {
            halfwayRaised = true;
            OnLoadingScene.Invoke();
        }
        co_await WaitForNextFrame{};
    }
}

// The list is emptied too, so the next request for one of these animations spawns a new copy.
void LoadSceneManager::RemoveAllAnimObj() {
    for (auto& ref : listAnim)
        if (AnimLoadSceneBase* a = ref.get()) Object::Destroy(a->GetGameObject());
    listAnim.clear();
}

std::string LoadSceneManager::CurrentScene() const {
    Scene* active = SceneManager::GetActiveScene();
    return active ? active->Name() : std::string();
}

} // namespace Kelu::Common
