#pragma once
// An orthographic camera looking along its forward axis (+z unrotated). It maps the world to the
// screen (or its target texture) through its viewport: a part of it given from 0 to 1 on each axis.
// FrameRenderer draws what cameras see; Render uses it for a camera with a target texture (the
// photo's capture: render once, then read the pixels back).
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

// What a camera does to its viewport before it draws: fill it with the background colour, or leave
// what earlier cameras drew (a camera for the interface over the world's camera).
enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    // Half the height of the view in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    // The viewport, relative to the screen.
    engine::Rect Rect() const { return viewport; }
    void SetRect(engine::Rect r) { viewport = r; }
    // Cameras with a higher depth draw later, over the others.
    float Depth() const { return depth; }
    void SetDepth(float d) { depth = d; }
    engine::Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(engine::Color c) { backgroundColor = c; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags = flags; }
    // Marks the camera that Camera::Main() gives.
    bool IsMain() const { return isMain; }
    void SetIsMain(bool main) { isMain = main; }

    // Where the camera draws: a render texture, or the screen when null.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture = std::move(target); }
    // Draws one frame now into the target texture, also while the camera is off, and leaves the
    // active render texture alone. Without a target texture it only counts the call: the screen is
    // drawn by FrameRenderer as a whole.
    void Render();
    // How often Render was called.
    int RenderCount() const { return renderCount; }

    // The viewport in pixels of the target texture, or of the screen without one.
    engine::Rect PixelRect() const;
    float Aspect() const;

    // x and y in screen pixels from the bottom-left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    // From the camera's plane through the screen point, along the view.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera on an active object marked main, in the order they were enabled;
    // null when there is none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize = 5.0f;
    engine::Rect viewport{0, 0, 1, 1};
    float depth = 0;
    engine::Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    bool isMain = false;
    std::shared_ptr<RenderTexture> targetTexture;
    int renderCount = 0;
};

} // namespace engine
