/*
 * Makes the skeleton and the animation state together from one data object, so either both exist
 * or neither does.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> value) {
    data = std::move(value);
    skeleton = data ? std::make_shared<Skeleton>(data) : nullptr;
    state = data ? std::make_shared<AnimationState>(data) : nullptr;
}

void SkeletonAnimation::SetSortingLayerName(std::string name) {
    // Must come before the move below, which leaves name without its text.
    SortingLayers::WarnIfUnknown(name, Engine::Describe(this));
    sortingLayerName = std::move(name);
}

void SkeletonAnimation::Update() {
    if (state) state->Update(Time::DeltaTime());
}

} // namespace engine
