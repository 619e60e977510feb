/*
 * Registers, under the names that the fade and the loading screen look up, the code that builds
 * their settings and objects. RegisterTransitionContent has to run before either shared instance
 * is first asked for, or their setup finds nothing and throws.
 */
#include "studio/loadscene/TransitionContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/common/TweenPresets.h"
#include "studio/flash/FlashScene.h"
#include "studio/loadscene/LoadSceneManager.h"
#include "studio/loadscene/LoadSceneSettings.h"

namespace Kelu::Common {

using namespace engine;

namespace {

// The fade and the loading screen draw over everything else on the default layer.
constexpr int FadeOrderInLayer = 1000;

// No camera is set here; the Setup of each owner assigns the main camera and the sorting values.
Canvas* CameraCanvas(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    return canvas;
}

void BuildFlashScene(GameObject& root) {
    CameraCanvas(root);
    auto* flash = root.AddComponent<FlashScene>();
    auto* cover = GameObject::CreateUI("Image", root.GetTransform());
    auto* rect = RectTransform::Ensure(*cover);
    // Anchors at opposite corners with no extra size make the cover as large as its parent: on a
    // 1920 by 1080 canvas it is 1920 by 1080, and it follows any resize.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = cover->AddComponent<Image>();
    image->SetColor(Color::black());
    // While a flash shows, no tap may reach the screen that is being changed beneath it.
    image->SetRaycastTarget(true);
    // FlashScene::Setup dereferences this cover, so the template must supply it.
    flash->image = image;
}

} // namespace

void RegisterTransitionContent() {
    Resources::Register(TweenPresets::AssetName, [] { return std::make_shared<TweenPresets>(); });
    Resources::Register(LoadSceneSettings::AssetName, [] {
        // No default animation is set, so a load that names none goes on without a cover.
        auto settings = std::make_shared<LoadSceneSettings>();
        settings->layer = SortingLayers::DefaultLayer;
        settings->orderInLayer = FadeOrderInLayer;
        return settings;
    });
    Resources::RegisterUITemplate(LoadSceneManager::TemplateName, [](GameObject& root) {
        CameraCanvas(root);
        root.AddComponent<LoadSceneManager>();
    });
    Resources::RegisterUITemplate(FlashScene::TemplateName, BuildFlashScene);
}

} // namespace Kelu::Common
