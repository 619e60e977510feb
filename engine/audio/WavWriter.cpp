/*
 * Writes the 44-byte header with both size fields zero, appends samples as little-endian bytes,
 * then seeks back to fill in the sizes. Open must succeed before Append has any effect, and Finish
 * makes the file complete. The bytes are built by shifts, so the output does not depend on the
 * machine's byte order.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr uint32_t HeaderBytes = 44;

void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    f.write(b, 4);
}

} // namespace

WavWriter::~WavWriter() {
    // The result is lost here; a caller that must know whether the writes worked calls Finish
    // itself.
    if (IsOpen()) Finish();
}

bool WavWriter::Open(const std::string& path, int channels, int frequency, std::string& error) {
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    dataBytes = 0;
    auto blockAlign = static_cast<uint16_t>(channels * 2);
    file.write("RIFF", 4);
    Put32(file, 0); // filled in by Finish
    file.write("WAVEfmt ", 8);
    Put32(file, 16);
    Put16(file, 1); // PCM
    Put16(file, static_cast<uint16_t>(channels));
    Put32(file, static_cast<uint32_t>(frequency));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    Put32(file, static_cast<uint32_t>(frequency) * blockAlign);
    Put16(file, blockAlign);
    Put16(file, 16);
    file.write("data", 4);
    Put32(file, 0); // filled in by Finish
    return static_cast<bool>(file);
}

void WavWriter::Append(const std::vector<int16_t>& samples) {
    if (!IsOpen()) return;
    // A RIFF file cannot hold more than 4 GiB; what does not fit is dropped.
    uint64_t room = std::numeric_limits<uint32_t>::max() - HeaderBytes - dataBytes;
    // Room is rounded down to a multiple of four bytes, one stereo frame, so a cut does not split
    // left from right.
    uint64_t bytes = std::min<uint64_t>(samples.size() * 2, room & ~uint64_t(3));
    std::vector<char> le(bytes);
    for (size_t i = 0; i < bytes / 2; ++i) {
        auto v = static_cast<uint16_t>(samples[i]);
        le[2 * i] = static_cast<char>(v & 0xff);
        le[2 * i + 1] = static_cast<char>(v >> 8);
    }
    file.write(le.data(), static_cast<std::streamsize>(le.size()));
    dataBytes += bytes;
}

bool WavWriter::Finish() {
    if (!IsOpen()) return false;
    file.seekp(4);
    // The RIFF size leaves out its own first 8 bytes: 1000 data bytes give 1036.
    Put32(file, static_cast<uint32_t>(HeaderBytes - 8 + dataBytes));
    file.seekp(40);
    Put32(file, static_cast<uint32_t>(dataBytes));
    // Read before close, so an earlier failed write is still reported.
    bool ok = static_cast<bool>(file);
    file.close();
    return ok && !file.fail();
}

} // namespace engine
