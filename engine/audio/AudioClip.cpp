/*
 * Makes sound clips, either silent ones with a stated length or ones decoded from PCM WAV bytes
 * into interleaved signed 16-bit samples. LoadWav reads the whole file and passes it to ReadWav,
 * which walks the chunks, takes the layout from the format chunk and returns at the first data
 * chunk. The small byte readers check no bounds, so sizes have to be tested before they are
 * called.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex)
// gives 44100.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels,
                                             int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    // A NaN length also fails the comparison and becomes 0. The fallbacks below keep channels and
    // frequency positive, as both serve as divisors.
    clip->length = lengthSeconds > 0 ? lengthSeconds : 0;
    clip->channels = channels > 0 ? channels : 1;
    clip->frequency = frequency > 0 ? frequency : 44100;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadWav(std::filesystem::path(path).stem().string(), bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::ReadWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, frequency = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        // Written as a subtraction because `body + size` could wrap where size_t is 32 bits; the
        // loop condition guarantees that `body` is not past the end.
        if (size > bytes.size() - body) {
            error = "chunk at byte " + std::to_string(at) + " runs past the end of the file";
            return nullptr;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "format chunk too short";
                return nullptr;
            }
            if (U16(bytes, body) != 1) {
                error = "only uncompressed PCM is supported";
                return nullptr;
            }
            channels = U16(bytes, body + 2);
            // A rate too large for int turns negative here and is refused by the check below.
            frequency = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            if (channels < 1 || frequency < 1 || (bits != 8 && bits != 16)) {
                error = "unsupported format: " + std::to_string(channels) + " channels, " +
                        std::to_string(frequency) + " Hz, " + std::to_string(bits) + " bits";
                return nullptr;
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return nullptr;
            }
            auto clip = Create(std::move(name), 0, channels, frequency);
            size_t sampleBytes = bits / 8;
            // Drops an incomplete last sample frame: 10 bytes of 16-bit stereo are 5 samples, of
            // which 4 are kept.
            size_t count = size / sampleBytes / channels * channels;
            clip->pcm.resize(count);
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            for (size_t i = 0; i < count; ++i)
                clip->pcm[i] = bits == 16 ? static_cast<int16_t>(U16(bytes, body + 2 * i))
                                          : static_cast<int16_t>((int(bytes[body + i]) - 128) << 8);
            clip->length = static_cast<float>(double(count / channels) / frequency);
            return clip;
        }
        // Chunks are padded to an even size that the size field leaves out: after a 5-byte body
        // the next header is 6 bytes on.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

} // namespace engine
