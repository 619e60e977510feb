#pragma once
// A skeleton drawn in the world: its skeleton and animation state, advanced by game time in Update,
// and where its renderer sorts among the other sorted renderers.
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonAnimation : public Behaviour {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }

    // A fresh skeleton and animation state; listeners of the old state stay with it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data; }
    // Both null until the component has skeleton data.
    const std::shared_ptr<Skeleton>& GetSkeleton() const { return skeleton; }
    const std::shared_ptr<AnimationState>& GetAnimationState() const { return state; }

    const std::string& SortingLayerName() const { return sortingLayerName; }
    // A name that is no sorting layer draws on the default layer, with a warning.
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    std::string TypeName() const override { return "SkeletonAnimation"; }

protected:
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationState> state;
    std::string sortingLayerName = SortingLayers::DefaultLayer;
    int sortingOrder = 0;
};

} // namespace engine
