#pragma once
// The sound card (SDL2 audio): plays the game's mix, 16-bit stereo at AudioMix::Rate, queued a
// frame at a time. The queue is kept short, so that a stall drops sound rather than letting it lag.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SoundDevice {
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    // False, with `error` saying why, when there is no sound device to play on.
    bool Open(std::string& error);
    bool IsOpen() const { return device != 0; }
    // Interleaved stereo samples, appended to what is still waiting to be heard.
    void Queue(const std::vector<int16_t>& samples);

private:
    uint32_t device = 0;
};

} // namespace engine
