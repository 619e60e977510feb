/*
 * Rebuilds the skeleton and state whenever the data changes, and copies the skeleton's skin name
 * when the mesh updates.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Time.h"

namespace engine {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> value) {
    data = std::move(value);
    skeleton = data ? std::make_shared<Skeleton>(data) : nullptr;
    state = data ? std::make_shared<AnimationState>(data) : nullptr;
    // The new skeleton has no skin yet, so the old name must go.
    drawnSkin.clear();
}

void SkeletonGraphic::UpdateMesh() {
    if (!skeleton) return;
    drawnSkin = skeleton->SkinName();
}

void SkeletonGraphic::Update() {
    if (state) state->Update(Time::DeltaTime());
}

void SkeletonGraphic::LateUpdate() {
    UpdateMesh();
}

} // namespace engine
