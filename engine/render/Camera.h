#pragma once
// An orthographic camera looking along its forward axis (+z unrotated). It maps the world to the
// screen through its viewport: a part of the screen given from 0 to 1 on each axis. Headless no camera
// draws anything; Render only counts the call and clears the target texture to the background colour,
// so that a capture into a texture runs end to end and reads back a picture of the right size.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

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
    // Marks the camera that Camera::Main() gives.
    bool IsMain() const { return isMain; }
    void SetIsMain(bool main) { isMain = main; }

    // Where the camera draws: a render texture, or the screen when null.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture = std::move(target); }
    // Draws one frame now, also while the camera is off, and leaves the active render texture alone.
    void Render();
    // How often Render was called.
    int RenderCount() const { return renderCount; }

    // The viewport in screen pixels.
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
    bool isMain = false;
    std::shared_ptr<RenderTexture> targetTexture;
    int renderCount = 0;
};

} // namespace engine
