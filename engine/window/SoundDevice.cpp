#include "engine/window/SoundDevice.h"

#include "engine/audio/AudioMix.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Uint32 BytesPerSecond = AudioMix::Rate * AudioMix::Channels * sizeof(int16_t);
// A little silence first, so that a frame that comes late does not starve the card at once.
constexpr Uint32 LeadBytes = BytesPerSecond / 20 / 4 * 4;
// More than this waiting means the game stalled: start afresh rather than lag behind the picture.
constexpr Uint32 MaxQueuedBytes = BytesPerSecond / 4 / 4 * 4;

} // namespace

SoundDevice::~SoundDevice() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last part of SDL to go lets go of what SDL itself holds (its message bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SoundDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMix::Rate;
    want.format = AUDIO_S16SYS;
    want.channels = AudioMix::Channels;
    want.samples = 1024;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device = id;
    std::vector<uint8_t> lead(LeadBytes, 0);
    SDL_QueueAudio(device, lead.data(), LeadBytes);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SoundDevice::Queue(const std::vector<int16_t>& samples) {
    if (!device || samples.empty()) return;
    if (SDL_GetQueuedAudioSize(device) > MaxQueuedBytes) SDL_ClearQueuedAudio(device);
    SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

} // namespace engine
