#pragma once
// The data a skeleton is made from: its named animations with their lengths and its named skins.
// Built by the content code that owns the rig, shared by every skeleton made from it.
#include "engine/core/Resources.h"

#include <string>
#include <vector>

namespace engine {

struct AnimationInfo {
    std::string name;
    float duration = 0;
};

class SkeletonData : public DataAsset {
public:
    // A second animation or skin of the same name replaces the first.
    SkeletonData& AddAnimation(std::string name, float duration);
    SkeletonData& AddSkin(std::string name);

    // Null when the skeleton has no animation of that name.
    const AnimationInfo* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const;
    const std::vector<AnimationInfo>& Animations() const { return animations; }
    const std::vector<std::string>& Skins() const { return skins; }

private:
    std::vector<AnimationInfo> animations;
    std::vector<std::string> skins;
};

} // namespace engine
