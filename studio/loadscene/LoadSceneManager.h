#pragma once
// The library's scene changer with a loading screen: replaces the current scene by another, plainly or
// behind a loading animation, and tells the rest of the library through four static notifications. One
// shared manager, made on first use under the persistent root. Subscribing to the notifications does
// not make it.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Template.h"
#include "studio/loadscene/AnimLoadSceneBase.h"
#include "studio/loadscene/LoadSceneSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelu::Common {

class LoadSceneManager : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Load scene canvas";

    enum class LoadType { Default = 0, LoadSceneAnim = 1 };

    // Made from the template "Load scene canvas" when there is none yet; throws a null-reference failure
    // when that template or its settings asset is missing.
    static LoadSceneManager& Instance();

    // Default: replaces the current scene at once, without animation and without onDone. LoadSceneAnim:
    // behind animTemplate's animation (the default one when empty), calling onDone once the scene is
    // there and before the animation uncovers it.
    void LoadScene(const std::string& sceneName,
                   const engine::TemplateRef<AnimLoadSceneBase>& animTemplate = {},
                   std::function<void()> onDone = nullptr, LoadType loadSceneType = LoadType::LoadSceneAnim);
    // Destroys the animations spawned on demand; the default one stays.
    void RemoveAllAnimObj();
    std::string CurrentScene() const;
    void Preload() {}

    // After every scene load, by anyone, once the manager exists: the loaded scene's name.
    static engine::Event<std::string> OnLoadSceneDone;
    // When the loading animation has finished uncovering the new scene.
    static engine::Event<std::string> OnSceneReady;
    // Just before the manager replaces the current scene.
    static engine::Event<> BeforeExitScene;
    // Once per animated load, when its progress first goes past 0.5.
    static engine::Event<> OnLoadingScene;

    // The scene that was active before the last animated load.
    std::string LastScene;
    std::shared_ptr<LoadSceneSettings> setting;
    engine::Ref<AnimLoadSceneBase> animDefault;
    // Spawned on demand, one per animation class.
    std::vector<engine::Ref<AnimLoadSceneBase>> listAnim;

private:
    static void Setup();
    void SettingCanvas();
    // Null (with the error logged) when the template is missing or its root has no animation.
    AnimLoadSceneBase* SpawnAnim(const engine::TemplateRef<AnimLoadSceneBase>& animTemplate);
    AnimLoadSceneBase* GetAnim(const engine::TemplateRef<AnimLoadSceneBase>& animTemplate);
    engine::Routine AnimatedLoad(std::string sceneName, engine::Ref<AnimLoadSceneBase> anim,
                                 std::function<void()> onDone);

    static inline engine::Ref<LoadSceneManager> _instance;
};

} // namespace Kelu::Common
