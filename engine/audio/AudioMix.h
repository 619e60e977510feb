#pragma once
// Mixes what the audio sources play into one stream of 16-bit stereo samples, on the game clock as
// the sources keep it: sample frame n of the stream is game time n / Rate. Each source sounds its
// clip's PCM from the game time it started, looping or not, at its gain (its volume times its
// mixer group's level, 10^(dB/20), silent from -80 dB down). The window sends the stream to the
// sound card and `--audio-out` to a WAV file.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class AudioMix {
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;

    // The stream starts at the current game time.
    AudioMix();

    // Mixes the game time since the last call and appends it, interleaved left and right, to `out`.
    // Called once after every frame. What a frame changes (a clip started, stopped or turned down)
    // happens at that frame's game time, the end of the span just mixed, so the span still sounds as
    // it was before; a clip started between frames sounds from then.
    void MixFrame(std::vector<int16_t>& out);

    // The stream's length so far in sample frames (per channel).
    int64_t FramesMixed() const { return next - first; }

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        // The stream's sample frame at which the clip's first sample sounds: its game start on the
        // stream's grid, so that a clip at the stream's rate is copied sample for sample.
        int64_t start = 0;
        bool loop = false;
        float gain = 0;
        // The sample frame at which it is cut short by the same source starting over.
        int64_t cutAt = std::numeric_limits<int64_t>::max();
    };

    static bool SameVoice(const Voice& a, const Voice& b);
    void Render(const Voice& voice, int64_t from, int64_t to, std::vector<float>& mix) const;
    static std::vector<Voice> Listen();

    std::vector<Voice> voices;
    int64_t first = 0;
    int64_t next = 0;
};

} // namespace engine
