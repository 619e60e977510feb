#include "engine/audio/AudioMix.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int64_t FrameAt(double gameSeconds) {
    return std::llround(gameSeconds * AudioMix::Rate);
}

float SampleAt(const AudioClip& clip, int64_t frame, int channel) {
    int channels = clip.Channels();
    return clip.Pcm()[static_cast<size_t>(frame * channels + std::min(channel, channels - 1))] / 32768.0f;
}

} // namespace

AudioMix::AudioMix() : first(FrameAt(Time::GameSeconds())), next(first) {}

void AudioMix::MixFrame(std::vector<int16_t>& out) {
    int64_t end = std::max(next, FrameAt(Time::GameSeconds()));
    std::vector<float> mix(static_cast<size_t>(end - next) * Channels, 0.0f);
    std::vector<Voice> heard = Listen();
    // What sounded up to this frame sounds until its end: a frame's changes happen at its game time.
    // A voice started over cuts the old one short at the new start.
    for (Voice& voice : voices) {
        for (const Voice& now : heard)
            if (now.source.get() == voice.source.get() && !SameVoice(voice, now))
                voice.cutAt = std::min(voice.cutAt, now.start);
        Render(voice, next, end, mix);
    }
    // A voice that began since then sounds from its start (the frame's end, unless it was started
    // between frames) at its own level.
    for (const Voice& voice : heard)
        if (std::none_of(voices.begin(), voices.end(), [&](const Voice& v) { return SameVoice(v, voice); }))
            Render(voice, next, end, mix);
    out.reserve(out.size() + mix.size());
    for (float v : mix)
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    next = end;
    voices = std::move(heard);
}

bool AudioMix::SameVoice(const Voice& a, const Voice& b) {
    return a.source.get() == b.source.get() && a.clip == b.clip && a.loop == b.loop && a.start == b.start;
}

void AudioMix::Render(const Voice& voice, int64_t from, int64_t to, std::vector<float>& mix) const {
    const AudioClip& clip = *voice.clip;
    int64_t samples = clip.Samples();
    if (samples == 0 || voice.gain <= 0) return;
    double step = double(clip.Frequency()) / Rate;
    for (int64_t n = from; n < to; ++n) {
        if (n >= voice.cutAt) break;
        double position = double(n - voice.start) * step;
        if (position < -step) continue;
        if (voice.loop && position >= 0)
            position = std::fmod(position, double(samples));
        else if (position >= double(samples))
            continue;
        // Linear interpolation between the two clip samples around the position.
        auto at = static_cast<int64_t>(std::floor(position));
        float weight = static_cast<float>(position - double(at));
        int64_t after = at + 1;
        if (voice.loop) after %= samples;
        auto* frame = &mix[static_cast<size_t>(n - from) * Channels];
        for (int c = 0; c < Channels; ++c) {
            float a = at >= 0 ? SampleAt(clip, at, c) : 0.0f;
            float b = after < samples ? SampleAt(clip, after, c) : 0.0f;
            frame[c] += voice.gain * (a + (b - a) * weight);
        }
    }
}

// The sources that can be heard now, from their start on at their current level.
std::vector<AudioMix::Voice> AudioMix::Listen() {
    std::vector<Voice> heard;
    for (AudioSource* source : AudioSource::AudibleSources())
        heard.push_back(
            {source, source->Clip(), FrameAt(source->StartedAt()), source->Loop(), source->Gain()});
    return heard;
}

} // namespace engine
