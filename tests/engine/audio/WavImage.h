#pragma once
// PCM WAV images written byte by byte, little-endian, so the reader is tested on bytes it did not
// write itself.
#include <cstdint>
#include <vector>

namespace wavtest {

// A PCM WAV image of `channels` interleaved channels of `bits`-bit samples at `rate`, holding `pcm`.
inline std::vector<uint8_t> Image(int channels, int rate, int bits, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(t[i]));
    };
    auto data = uint32_t(pcm.size());
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    tag("data");
    u32(data);
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

// 16-bit samples as a WAV image's data holds them.
inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> pcm;
    for (int16_t s : samples) {
        pcm.push_back(uint8_t(uint16_t(s)));
        pcm.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return pcm;
}

} // namespace wavtest
