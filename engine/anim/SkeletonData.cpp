/*
 * Keeps animations and skins in the order they were first added and finds them by a linear search
 * for the exact name.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

namespace engine {

SkeletonData& SkeletonData::AddAnimation(std::string name, float duration) {
    // A negative length is stored as 0.
    duration = std::max(0.0f, duration);
    for (auto& a : animations)
        if (a.name == name) {
            a.duration = duration;
            return *this;
        }
    // Growing the vector can move its entries, so a pointer from FindAnimation must not be kept
    // across this call.
    animations.push_back({std::move(name), duration});
    return *this;
}

SkeletonData& SkeletonData::AddSkin(std::string name) {
    if (!HasSkin(name)) skins.push_back(std::move(name));
    return *this;
}

const AnimationInfo* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}

} // namespace engine
