/*
 * Three game events drive the photo: OnCapture takes and shows it, MoveCapture animates its frame,
 * and OffCapture clears it and hides the frame. Awake has to run first, because it makes the
 * render texture that the camera draws into and OnCapture reads back. Capturing and clearing both
 * go through SetupDefault, which puts the frame back to its starting pose, so a new photo does not
 * begin with the drift and scale of the last one.
 */
#include "game/controllers/ScreenShotController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/events/EventManager.h"
#include "game/others/TweenCustom.h"

namespace game {

using Action = EventManager::Action;

void ScreenShotController::Awake() {
    EventManager::RegisterEvent(GameEvents::OnCapture, Action::Bind<&ScreenShotController::OnCapture>(this));
    EventManager::RegisterEvent(GameEvents::MoveCapture,
                                Action::Bind<&ScreenShotController::MoveCapture>(this));
    EventManager::RegisterEvent(GameEvents::OffCapture,
                                Action::Bind<&ScreenShotController::OffCapture>(this));
    renderTexture = std::make_shared<engine::RenderTexture>(PhotoSize, PhotoSize, 24);
    renderTexture->Create();
    if (captureCamera) captureCamera->SetTargetTexture(renderTexture);
}

// The finish page raises OffCapture as it goes; when the whole scene goes at once this controller may
// already be on its way out, so it stops listening before anything of it is torn down.
void ScreenShotController::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::OnCapture,
                                  Action::Bind<&ScreenShotController::OnCapture>(this));
    EventManager::UnRegisterEvent(GameEvents::MoveCapture,
                                  Action::Bind<&ScreenShotController::MoveCapture>(this));
    EventManager::UnRegisterEvent(GameEvents::OffCapture,
                                  Action::Bind<&ScreenShotController::OffCapture>(this));
    DropPhoto();
    if (renderTexture) {
        renderTexture->Release();
        engine::Object::Destroy(renderTexture.get());
        renderTexture.reset();
    }
}

void ScreenShotController::SetUpCamera(float size, float x, float y, float z) {
    if (!captureCamera) return;
    captureCamera->SetOrthographicSize(size);
    captureCamera->GetTransform()->SetLocalPosition({x, y, z});
}

void ScreenShotController::DropPhoto() {
    // The renderer lets go of the sprite before the texture behind it is destroyed, so that it is
    // not left drawing from a dead texture.
    if (sp) sp->SetSprite(nullptr);
    if (photo) engine::Object::Destroy(photo.get());
    photo.reset();
}

void ScreenShotController::SetupDefault(bool isActive) {
    DropPhoto();
    if (maskSp) {
        maskSp->GetGameObject()->SetActive(isActive);
        maskSp->SetLocalScale({2.109375f, 2.109375f, 2.109375f});
        maskSp->SetLocalPosition({0, 0, 0});
    }
    // The photo stays at order 7 until the scaling in MoveCapture completes, which lowers it to 3.
    if (sp) sp->SetSortingOrder(7);
}

void ScreenShotController::OnCapture() {
    SetupDefault(true);
    if (captureCamera) {
        engine::GameObject* cameraObject = captureCamera->GetGameObject();
        // The camera object is on just for this one render, so the photo camera does not go on
        // drawing every frame.
        cameraObject->SetActive(true);
        captureCamera->Render();
        cameraObject->SetActive(false);
    }
    // ReadPixels takes its pixels from the active render texture, so the photo's texture is made
    // active for the read and the previous one is put back afterwards for whoever was using it.
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(renderTexture);
    photo = std::make_shared<engine::Texture2D>(PhotoSize, PhotoSize);
    photo->ReadPixels(engine::Rect(0, 0, PhotoSize, PhotoSize), 0, 0);
    photo->Apply();
    engine::RenderTexture::SetActive(previous);
    if (sp) {
        auto picture = engine::Sprite::Create(photo, engine::Rect(0, 0, PhotoSize, PhotoSize), {0.5f, 0.5f});
        // Named, so that a look at the scene (the driver's `tree`) tells the photo from no picture.
        picture->SetName("chapter-photo");
        sp->SetSprite(picture);
    }
}

void ScreenShotController::MoveCapture() {
    if (!maskSp) return;
    engine::Transform* frame = maskSp.get();
    // Move and scale run side by side for 3 seconds. Their link to this controller ends them with
    // it, so the completion callback does not touch a controller that is gone.
    engine::tween::Move(frame, {-0.024f, 1.48f, 0}, 3).SetEase(engine::Ease::Linear).SetLink(this);
    TweenCustom::Shake(frame, 0.3f, 3, 10);
    engine::tween::Scale(frame, 0.97f, 3).SetEase(engine::Ease::OutQuad).SetLink(this).OnComplete([this] {
        if (sp) sp->SetSortingOrder(3);
    });
}

void ScreenShotController::OffCapture() {
    SetupDefault(false);
}

} // namespace game
