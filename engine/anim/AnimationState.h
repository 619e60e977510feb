#pragma once
// Which animation plays on each track of a skeleton, advanced by its owner every frame. Setting an
// animation replaces the track's entry and raises OnStart before the call returns.
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // An unknown animation throws ArgumentException and leaves the track as it was.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
    // Null when nothing plays on the track.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTracks();

    // 0 holds every track where it is.
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    void Update(float deltaSeconds);

    Event<const TrackEntry&> OnStart;

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    float timeScale = 1;
};

} // namespace engine
