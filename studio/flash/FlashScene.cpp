/*
 * Runs the full-screen fade as two chained tweens on one cover image. PlayFlash raises the cover's
 * alpha from 0 to 1, and that tween's completion calls onFadeIn and starts FadeOut, which brings
 * the alpha back to 0, reports the end and hides the cover. Instance makes the object from its
 * template on first use, and the canvas is given the main camera again after each scene load.
 */
#include "studio/flash/FlashScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "studio/common/DDOL.h"
#include "studio/common/LoadSource.h"
#include "studio/common/TweenPresets.h"
#include "studio/loadscene/LoadSceneManager.h"
#include "studio/loadscene/LoadSceneSettings.h"

namespace Kelu::Common {

using namespace engine;

Event<> FlashScene::OnLoadComplete;

namespace {
// Runs during static initialisation, so subscribers to OnLoadComplete are cleared on a reset even
// if no flash was ever made.
const bool resetHooked = [] {
    Engine::AddResetHook("Kelu.Common.FlashScene", [] { FlashScene::OnLoadComplete.Clear(); });
    return true;
}();
} // namespace

FlashScene& FlashScene::Instance() {
    if (!_instance) Setup();
    return *_instance;
}

// Throws when the template, its FlashScene or the settings asset is missing. The template must
// also have set image, which is dereferenced here without a check.
void FlashScene::Setup() {
    (void)resetHooked;
    auto flashTemplate = LoadSource::LoadObject<Template>(TemplateName);
    GameObject* root = flashTemplate ? flashTemplate->Instantiate(DDOL::Instance().GetTransform()) : nullptr;
    FlashScene* flash = root ? root->GetComponent<FlashScene>() : nullptr;
    if (!flash)
        throw NullReferenceException(std::string("There is no template \"") + TemplateName +
                                     "\" with a FlashScene.");
    _instance = flash;
    auto settings = LoadSource::LoadObject<LoadSceneSettings>(LoadSceneSettings::AssetName);
    if (!settings)
        throw NullReferenceException(std::string("There is no asset \"") + LoadSceneSettings::AssetName +
                                     "\".");
    if (auto* canvas = flash->GetComponent<Canvas>()) {
        canvas->SetWorldCamera(Camera::Main());
        canvas->SetSortingLayerName(settings->Layer());
        canvas->SetSortingOrder(settings->OrderInLayer());
    }
    Image& cover = *flash->image;
    // The cover starts inactive and transparent, the same state in which a finished flash leaves
    // it.
    cover.GetGameObject()->SetActive(false);
    cover.SetColor(cover.Color().WithAlpha(0));
    // This object outlives the scene whose camera it draws with, so the canvas needs the new
    // scene's main camera after each load.
    LoadSceneManager::OnLoadSceneDone.Add(
        Delegate<void(std::string)>::Bound(flash, [flash](std::string) { flash->AttachCamera(); }));
}

void FlashScene::AttachCamera() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetWorldCamera(Camera::Main());
}

// Both halves take the full time: with time = 1 the screen is covered after 1 second, onFadeIn
// runs, and the flash ends after 2.
void FlashScene::PlayFlash(float time, std::function<void()> onFadeIn, std::function<void()> onComplete) {
    Image& cover = *image;
    cover.GetGameObject()->SetActive(true);
    // The tween may finish after this object is gone, so the callback holds a Ref and checks it
    // before fading out.
    Ref<FlashScene> self(this);
    TweenPresets::Instance()
        .TweenChangeAlphaImage(&cover, 0, 1, time)
        .SetEase(Ease::OutSine)
        .OnComplete([self, time, onFadeIn = std::move(onFadeIn), onComplete = std::move(onComplete)] {
            if (onFadeIn) onFadeIn();
            if (FlashScene* flash = self.get()) flash->FadeOut(time, onComplete);
        });
}

void FlashScene::FadeOut(float time, std::function<void()> onComplete) {
    Image& cover = *image;
    Ref<FlashScene> self(this);
    TweenPresets::Instance()
        .TweenChangeAlphaImage(&cover, 1, 0, time)
        .SetEase(Ease::InSine)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            // onComplete comes before the shared event, and the cover is switched off last, so
            // both run while it is still active, though transparent. Neither depends on this
            // object still existing.
            if (onComplete) onComplete();
            OnLoadComplete.Invoke();
            if (FlashScene* flash = self.get())
                if (Image* cover = flash->image.get()) cover->GetGameObject()->SetActive(false);
        });
}

} // namespace Kelu::Common
