#pragma once
// A sound asset: a name, a length in seconds and, when a file backs it, its samples.
// Lengths are what the game times its voices by, so a clip without samples still has one.
#include "engine/core/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public DataAsset {
public:
    // A clip with a length and no samples: what tests and silent placeholders use.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);
    // PCM WAV (8 or 16 bit) from a file; named after the file's stem. Empty with `error` set when the file is
    // missing or is no WAV this reader understands.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
    static std::shared_ptr<AudioClip> ReadWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string& error);

    float Length() const { return length; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    int Samples() const { return frequency > 0 ? static_cast<int>(pcm.size() / channels) : 0; }
    // Interleaved 16-bit samples; empty for a clip made without data.
    const std::vector<int16_t>& Pcm() const { return pcm; }

private:
    float length = 0;
    int channels = 1;
    int frequency = 44100;
    std::vector<int16_t> pcm;
};

} // namespace engine
