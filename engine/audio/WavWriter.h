#pragma once
// Streams 16-bit PCM to a WAV file: the samples go to disk as they come, and the header's sizes are
// filled in when the file is finished, so a long run does not hold its sound in memory.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // False, with `error` saying why, when the file cannot be created.
    bool Open(const std::string& path, int channels, int frequency, std::string& error);
    bool IsOpen() const { return file.is_open(); }
    // Interleaved samples, a whole number of frames.
    void Append(const std::vector<int16_t>& samples);
    // Writes the sizes and closes the file; false when a write failed on the way.
    bool Finish();

private:
    std::ofstream file;
    uint64_t dataBytes = 0;
};

} // namespace engine
