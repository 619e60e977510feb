/*
 * Sizes and places root canvases so that their content fits the screen or a camera's view. Setters
 * that affect placement store their value and call UpdateRootTransform, which does nothing for
 * nested or inactive canvases. Enabled canvases, nested ones included, register in one shared
 * list; RootCanvases filters it, and ForceUpdateCanvases uses the result to refresh them all.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// The hook is registered once, on first use, and empties the list at an engine reset. Entries are
// Refs, so users must check for canvases that no longer exist.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    static const bool registered = [] {
        Engine::AddResetHook("canvases", [] { canvases.clear(); });
        return true;
    }();
    (void)registered;
    return canvases;
}

engine::Rect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

void Canvas::Awake() {
    EventSystem::Install();
}

void Canvas::OnEnable() {
    EnabledCanvases().emplace_back(this);
    UpdateRootTransform();
}

void Canvas::OnDisable() {
    // Also drops entries whose canvas is gone.
    std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& c) { return !c || c == this; });
}

void Canvas::SetRenderMode(engine::RenderMode mode) {
    renderMode = mode;
    UpdateRootTransform();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = camera;
    UpdateRootTransform();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance = distance;
    UpdateRootTransform();
}

void Canvas::SetSortingLayerName(const std::string& name) {
    SortingLayers::WarnIfUnknown(name, Engine::Describe(this));
    sortingLayerName = name;
}

// Which canvases sort their own trees is kept by the hit test until the tree is marked changed.
void Canvas::SetOverrideSorting(bool value) {
    if (overrideSorting == value) return;
    overrideSorting = value;
    if (Transform* t = GetTransform()) t->NoteChanged();
}

int Canvas::SortingLayerValue() const {
    return SortingLayers::ValueOf(sortingLayerName);
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor = factor;
    UpdateRootTransform();
}

Camera* Canvas::RenderCamera() const {
    if (renderMode != engine::RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

// Starts at the parent and does not ask whether an ancestor's canvas is enabled, so a canvas under
// a disabled one is still nested.
bool Canvas::IsRootCanvas() const {
    for (GameObject* go = GetGameObject()->Parent(); go; go = go->Parent())
        if (go->GetComponent<Canvas>()) return false;
    return true;
}

// Keeps climbing after a match, so the topmost canvas wins; with none above, the result is this
// canvas.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* go = GetGameObject()->Parent(); go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::GetRectTransform() const {
    return static_cast<RectTransform*>(GetTransform());
}

float Canvas::ScaleFactor() const {
    // The topmost canvas passes the root test, so this recursion goes one level deep.
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return scaleFactor;
    Camera* camera = RenderCamera();
    return scaler->ComputeScaleFactor((camera ? camera->PixelRect() : ScreenRect()).size());
}

void Canvas::UpdateRootTransform() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    Camera* camera = RenderCamera();
    engine::Rect pixels = camera ? camera->PixelRect() : ScreenRect();
    float scale = ScaleFactor();
    // Written as a negation so that NaN is caught along with zero and negative scales, before the
    // division below.
    if (!(scale > 0)) scale = 1;
    // The size is in canvas units: 1920 by 1080 pixels at scale 2 give 960 by 540.
    rt->ChangeLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, pixels.size() / scale});

    // Without a camera, one world unit is one pixel and the canvas is centred on the screen's
    // pixel rect.
    Vector3 position{pixels.center().x, pixels.center().y, 0};
    Quaternion rotation = Quaternion::identity();
    float worldScale = scale;
    if (camera) {
        const Transform* ct = camera->GetTransform();
        rotation = ct->Rotation();
        position = ct->Position() + rotation * Vector3(0, 0, planeDistance);
        // An orthographic view is twice its size high. With size 5, 1000 pixels and scale 2, a
        // canvas unit is 2 * 10 / 1000 = 0.02 world units, so the canvas height of 500 units fills
        // the 10 units in view.
        worldScale = scale * SafeDivide(2 * camera->OrthographicSize(), pixels.height);
    }
    rt->SetPosition(position);
    rt->SetRotation(rotation);
    // Dividing by the parent's scale cancels it: a world scale of 0.02 under a parent scaled by 2
    // needs a local 0.01. A zero parent scale gives 0 rather than infinity.
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::one();
    rt->SetLocalScale({SafeDivide(worldScale, parentScale.x), SafeDivide(worldScale, parentScale.y),
                       SafeDivide(worldScale, parentScale.z)});
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (const auto& ref : EnabledCanvases())
        if (Canvas* c = ref.get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    return out;
}

// Roots are placed first, so that the layouts are rebuilt against their current sizes.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases())
        c->UpdateRootTransform();
    LayoutRebuilder::RebuildAll();
}

} // namespace engine
