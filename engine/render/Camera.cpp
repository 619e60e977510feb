/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list, which Main and AllCameras search in enabling
 * order. The conversions build on one another: the screen versions add PixelRect to the viewport
 * versions, which work in the camera's own axes. Render counts each call and hands the drawing to
 * FrameRenderer when there is a target texture.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    // The static initialiser registers the hook once, on the first call, so an engine reset
    // empties the list.
    static const bool registered = [] {
        Engine::AddResetHook("cameras", [] { cameras.clear(); });
        return true;
    }();
    (void)registered;
    return cameras;
}

} // namespace

void Camera::OnEnable() {
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Refs whose camera is gone are dropped in the same pass.
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return !c || c == this; }),
                  cameras.end());
}

Camera* Camera::Main() {
    for (const auto& ref : EnabledCameras())
        if (Camera* c = ref.get(); c && c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const auto& ref : EnabledCameras())
        if (Camera* c = ref.get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::Render() {
    ++renderCount;
    if (targetTexture) FrameRenderer::RenderCamera(*this, *targetTexture);
}

engine::Rect Camera::PixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->Width() : Screen::Width());
    float h = static_cast<float>(targetTexture ? targetTexture->Height() : Screen::Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    engine::Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    Vector3 view = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    // With a size of 5 and an aspect of 2, halfWidth is 10, so a view x of 5 gives (0.5 + 1) * 0.5
    // = 0.75. A zero extent gives the centre instead of dividing by zero.
    float vx = halfWidth != 0 ? (view.x / halfWidth + 1) * 0.5f : 0.5f;
    float vy = halfHeight != 0 ? (view.y / halfHeight + 1) * 0.5f : 0.5f;
    return {vx, vy, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = GetTransform();
    Vector3 view{(v.x * 2 - 1) * orthographicSize * Aspect(), (v.y * 2 - 1) * orthographicSize, v.z};
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    engine::Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    engine::Rect p = PixelRect();
    // A viewport without width maps every x to its centre.
    float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
    float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), GetTransform()->Rotation() * Vector3::forward()};
}

} // namespace engine
