#pragma once
// A skeleton drawn inside the user interface. Like the world skeleton it advances by game time in
// Update; its drawing is rebuilt in LateUpdate, or at once through UpdateMesh when a change (a new
// skin) must show in the same frame.
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() = default;
    explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }

    // A fresh skeleton and animation state; listeners of the old state stay with it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data; }
    // Both null until the component has skeleton data.
    const std::shared_ptr<Skeleton>& GetSkeleton() const { return skeleton; }
    const std::shared_ptr<AnimationState>& GetAnimationState() const { return state; }

    // Rebuilds the drawing from the skeleton now.
    void UpdateMesh();
    // The skin the drawing shows, which lags the skeleton's until the next rebuild.
    const std::string& DrawnSkin() const { return drawnSkin; }

    std::string TypeName() const override { return "SkeletonGraphic"; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationState> state;
    std::string drawnSkin;
};

} // namespace engine
