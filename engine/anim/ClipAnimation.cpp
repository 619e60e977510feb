/*
 * Holds named clips and one clock for the clip that is playing. Play picks the clip and starts the
 * clock, Update adds the frame time and stops a clip that does not loop at its end, and
 * CurrentTime wraps the clock for one that does. The playing clip is kept by name and looked up at
 * each use, so AddClip may replace it or move the list meanwhile.
 */
#include "engine/anim/ClipAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void ClipAnimation::AddClip(AnimationClip clip) {
    for (auto& c : clips)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

// The pointer leads into the clip list, so do not keep it across an AddClip, which can move the
// clips.
const AnimationClip* ClipAnimation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool ClipAnimation::Play(const std::string& clipName) {
    if (!GetClip(clipName)) {
        Debug::LogWarning(Debug::Format("The clip {0} could not be played: {1} has no clip of that name.",
                                        clipName, Engine::Describe(this)));
        return false;
    }
    // Playing the current clip again succeeds without restarting it; call Stop first to begin from
    // 0.
    if (current == clipName) return true;
    current = clipName;
    time = 0;
    return true;
}

void ClipAnimation::Stop() {
    current.clear();
    time = 0;
}

float ClipAnimation::CurrentTime() const {
    const AnimationClip* clip = current.empty() ? nullptr : GetClip(current);
    if (!clip || clip->length <= 0) return 0;
    return clip->loop ? std::fmod(time, clip->length) : time;
}

void ClipAnimation::Update() {
    if (current.empty()) return;
    const AnimationClip* clip = GetClip(current);
    time += Time::DeltaTime();
    if (clip && !clip->loop && time >= clip->length) Stop();
}

} // namespace engine
