/*
 * Keeps one entry per track and moves its clock forward; nothing is posed here. SetAnimation looks
 * the name up in the skeleton data and puts a new entry on the track, Update adds the scaled time
 * to it, and AnimationTime turns that growing clock into a position within the animation. Entries
 * are shared with callers, so a replaced one may live on but no longer advances.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Exceptions.h"

#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    if (duration <= 0) return 0;
    // At a track time of 5 s, a 2 s animation holds at 2 when it plays once and is at 1 when it
    // loops.
    if (!loop) return trackTime < duration ? trackTime : duration;
    return std::fmod(trackTime, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data_) : data(std::move(data_)) {
    if (!data) throw ArgumentException("An animation state needs skeleton data.");
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& animationName,
                                                         bool loop) {
    if (track < 0) throw ArgumentOutOfRangeException("Track index must not be negative.");
    const AnimationInfo* info = data->FindAnimation(animationName);
    if (!info) throw ArgumentException("Animation not found: " + animationName);
    // Track 3 on an empty list makes four slots and leaves 0 to 2 null, which is why Update checks
    // each entry.
    if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>(track, info->name, info->duration, loop);
    tracks[static_cast<size_t>(track)] = entry;
    // Raised after the entry is stored, so a listener that calls GetCurrent already finds it.
    OnStart.Invoke(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(track)];
}

void AnimationState::ClearTracks() {
    tracks.clear();
}

void AnimationState::Update(float deltaSeconds) {
    float step = deltaSeconds * timeScale;
    if (step <= 0) return;
    for (auto& entry : tracks)
        if (entry) entry->trackTime += step;
}

} // namespace engine
