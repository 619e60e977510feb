#pragma once
// The root of a user-interface tree. A root canvas drives its own rect transform: it covers the
// screen (overlay) or its camera's view at the plane distance (screen-space camera), scaled by its
// canvas scaler, so that elements have world positions that agree with sprites in the world. A
// camera canvas whose camera is missing, switched off or destroyed falls back to overlay. Nested
// canvases belong to their root's drawing unless they override the sorting.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
public:
    static constexpr bool NeedsRectTransform = true;
    engine::RenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(engine::RenderMode mode);
    Camera* WorldCamera() const { return worldCamera.get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float distance);
    const std::string& SortingLayerName() const { return sortingLayerName; }
    // An unknown name logs a warning and sorts as the default layer.
    void SetSortingLayerName(const std::string& name);
    int SortingLayerValue() const;
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // A nested canvas that overrides sorting sorts by its own layer and order.
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    // The scale used when the object has no enabled canvas scaler.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    // The camera the canvas is drawn through: null for overlay drawing.
    Camera* RenderCamera() const;
    // True when no ancestor carries a canvas.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform() const;

    // Enabled root canvases on active objects, in the order they were enabled.
    static std::vector<Canvas*> RootCanvases();
    // Re-places every root canvas for the current screen and cameras, and rebuilds the layouts
    // marked dirty. The frame loop does this before pointer events and before drawing.
    static void ForceUpdateCanvases();
    // Re-places this root canvas now.
    void UpdateRootTransform();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    std::string sortingLayerName;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
};

} // namespace engine
