#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<AudioSource*>& AllSources() {
    static std::vector<AudioSource*> all;
    return all;
}
} // namespace

AudioSource::AudioSource() {
    static const bool hooked = [] {
        Engine::AddResetHook("engine.audio", [] { AllSources().clear(); });
        return true;
    }();
    (void)hooked;
    AllSources().push_back(this);
}

AudioSource::~AudioSource() {
    std::erase(AllSources(), this);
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
    for (AudioSource* s : AllSources())
        if (s->IsAudible()) out.push_back(s);
    return out;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
