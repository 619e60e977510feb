#pragma once
// One posed instance of a skeleton's data: its current skin and how often it was put back to its
// setup pose. Headless there are no bones to move, so the resets are counted for those who ask.
#include "engine/anim/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return data; }

    // Bones and slots back to the setup pose.
    void SetToSetupPose();
    // Slots only: the attachments the current skin shows.
    void SetSlotsToSetupPose();
    int SetupPoseCount() const { return setupPoseCount; }
    int SlotsSetupPoseCount() const { return slotsSetupPoseCount; }

    // An unknown name throws ArgumentException and keeps the current skin.
    void SetSkin(const std::string& name);
    // Empty until a skin is set.
    const std::string& SkinName() const { return skinName; }

private:
    std::shared_ptr<const SkeletonData> data;
    std::string skinName;
    int setupPoseCount = 0;
    int slotsSetupPoseCount = 0;
};

} // namespace engine
