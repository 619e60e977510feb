#pragma once
// Plays one named clip at a time on its object, by game time. A clip that does not loop stops by
// itself once its length has passed; a looping one plays until Stop or another Play.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
};

class ClipAnimation : public Behaviour {
public:
    // A clip of the same name is replaced.
    void AddClip(AnimationClip clip);
    // Null when the component has no clip of that name.
    const AnimationClip* GetClip(const std::string& name) const;

    // Starts the clip from its beginning, stopping any other; the clip already playing carries on
    // where it is. An unknown name logs a warning, changes nothing and returns false.
    bool Play(const std::string& clipName);
    // Stops and rewinds.
    void Stop();

    bool IsPlaying() const { return !current.empty(); }
    bool IsPlaying(const std::string& clipName) const { return !current.empty() && current == clipName; }
    // Empty when nothing plays.
    const std::string& CurrentClip() const { return current; }
    // Seconds into the current pass of the clip.
    float CurrentTime() const;

    std::string TypeName() const override { return "ClipAnimation"; }

protected:
    void Update() override;

private:
    std::vector<AnimationClip> clips;
    std::string current;
    float time = 0;
};

} // namespace engine
