/*
 * Tracks what each source is playing purely from game time: Play stores a start time, and
 * IsPlaying, Time and Gain work out the rest when asked, with no update per frame. Enabled sources
 * join a shared registry, which AudibleSources filters and sorts.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
EnabledRegistry<AudioSource>& Sources() {
    static EnabledRegistry<AudioSource> sources;
    return sources;
}
} // namespace

AudioSource::AudioSource() {
    // Runs once per process. Engine::Reset keeps its hooks, so one registration serves later
    // resets too.
    static const bool hooked = [] {
        Engine::AddResetHook("engine.audio", [] { Sources().Clear(); });
        return true;
    }();
    (void)hooked;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetLoop(bool value) {
    // Without the new start time, a source several passes in would count as ended at once. With a
    // 2 s clip 5 s in, fmod gives 1, so the start becomes one second ago and one second is left.
    if (loop && !value && IsPlaying() && clip->Length() > 0)
        startedAt = engine::Time::GameSeconds() - std::fmod(Elapsed(), double(clip->Length()));
    loop = value;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    playing = true;
    startedAt = engine::Time::GameSeconds();
}

void AudioSource::Stop() {
    playing = false;
}

double AudioSource::Elapsed() const {
    return engine::Time::GameSeconds() - startedAt;
}

bool AudioSource::IsPlaying() const {
    // The flag stays set after a clip runs out; the time test below decides the end.
    if (!playing || !clip) return false;
    // The frame loop moves game time, so a clip's end falls on the first frame at or past it.
    return loop || Elapsed() < clip->Length();
}

float AudioSource::Time() const {
    if (!IsPlaying()) return 0;
    double t = Elapsed();
    if (loop && clip->Length() > 0) t = std::fmod(t, double(clip->Length()));
    return static_cast<float>(t);
}

float AudioSource::Gain() const {
    return volume * DecibelToGain(output ? output->LevelDb() : 0.0f);
}

std::vector<AudioSource*> AudioSource::AudibleSources() {
    std::vector<AudioSource*> out;
    for (const auto& ref : Sources().Live())
        if (ref->IsAudible()) out.push_back(ref.get());
    // In creation order: ids of objects made at run time count down.
    std::sort(out.begin(), out.end(), [](const AudioSource* a, const AudioSource* b) {
        return a->GetInstanceID() > b->GetInstanceID();
    });
    return out;
}

void AudioSource::OnEnable() {
    Sources().Join(this);
    // Runs at each enabling, not just the first.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
