/*
 * Null data is refused at construction, so SetSkin can use it unchecked.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Exceptions.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data_) : data(std::move(data_)) {
    if (!data) throw ArgumentException("A skeleton needs skeleton data.");
}

void Skeleton::SetToSetupPose() {
    ++setupPoseCount;
    // A full reset also counts as a slots reset: after one call to each method the counters read 1
    // and 2.
    SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    ++slotsSetupPoseCount;
}

void Skeleton::SetSkin(const std::string& name) {
    if (!data->HasSkin(name)) throw ArgumentException("Skin not found: " + name);
    skinName = name;
}

} // namespace engine
