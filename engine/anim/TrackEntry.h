#pragma once
// One animation set on one track of an animation state, with how far it has played.
#include <string>

namespace engine {

class TrackEntry {
public:
    TrackEntry(int track_, std::string animationName_, float duration_, bool loop_)
        : track(track_), animationName(std::move(animationName_)), duration(duration_), loop(loop_) {}

    int TrackIndex() const { return track; }
    const std::string& AnimationName() const { return animationName; }
    // The animation's length in seconds.
    float Duration() const { return duration; }
    bool Loop() const { return loop; }
    // Seconds played since the entry was set, at the state's time scale.
    float TrackTime() const { return trackTime; }
    // Where in the animation the entry is: wraps when looping, holds the last frame when not.
    float AnimationTime() const;
    // True once the animation has played through at least once.
    bool IsComplete() const { return trackTime >= duration; }

private:
    friend class AnimationState;
    int track;
    std::string animationName;
    float duration;
    bool loop;
    float trackTime = 0;
};

} // namespace engine
