#pragma once
// The chapter-end photo: the photo camera renders the scene into a texture, the texture is read back
// into a sprite, and the sprite shows inside a frame that can drift, wobble and shrink. Only the
// latest photo is kept: the one before it is destroyed when it is replaced or cleared.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace game {

class ScreenShotController : public engine::Behaviour {
public:
    static constexpr int PhotoSize = 1024;

    void SetUpCamera(float size, float x, float y, float z);

    // Set in the editor.
    engine::Ref<engine::Camera> captureCamera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::SpriteRenderer> sp;
    engine::Ref<engine::Transform> maskSp;

    // The photo now shown, if any.
    const std::shared_ptr<engine::Texture2D>& PhotoTexture() const { return photo; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupDefault(bool isActive);
    void OnCapture();
    void MoveCapture();
    void OffCapture();
    void DropPhoto();

    std::shared_ptr<engine::Texture2D> photo;
};

} // namespace game
