// Writes the placeholder clips of the content pack: short 8 kHz, 8-bit mono sine tones whose lengths
// stand in for the real voice lines, sounds and music. Clips are matched by name, so every name is
// unique across the tables. Build and run by hand from the repo root:
//   g++ -std=c++20 -O2 -o /tmp/gen_placeholder_audio tools/gen_placeholder_audio.cpp
//   /tmp/gen_placeholder_audio content
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 8000;

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(char(v >> (8 * i)));
}
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v));
    out.put(char(v >> 8));
}

// A tone that fades in and out over 10 ms, so the placeholder does not click.
void WriteTone(const std::filesystem::path& path, double seconds, double hz) {
    // Rate is even, so every length here gives an even byte count and the data chunk needs no pad byte.
    const int frames = int(std::lround(seconds * Rate));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, uint32_t(36 + frames));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, Rate);
    Put32(out, Rate);
    Put16(out, 1);
    Put16(out, 8);
    out.write("data", 4);
    Put32(out, uint32_t(frames));
    const int ramp = Rate / 100;
    for (int i = 0; i < frames; ++i) {
        double envelope = std::min({1.0, double(i) / ramp, double(frames - 1 - i) / ramp});
        double sample = 0.4 * envelope * std::sin(2 * M_PI * hz * i / Rate);
        out.put(char(uint8_t(std::lround(128 + 127 * sample))));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : "content";
    const std::filesystem::path others = content / "Audios/Clips/Others";
    WriteTone(others / "Others 00 lobby music.wav", 4.0, 262);
    for (int id = 1; id <= 12; ++id)
        WriteTone(others / ("Others " + std::string(id < 10 ? "0" : "") + std::to_string(id) + " sound.wav"),
                  0.25 + 0.05 * id, 440 + 40 * id);
    const std::filesystem::path chapter0 = content / "Audios/Clips/Chapter 0";
    const double lineSeconds[] = {1.2, 1.6, 1.0, 1.4, 0.8, 1.8, 1.1, 1.3, 0.9, 1.5};
    for (int line = 0; line < 10; ++line)
        WriteTone(chapter0 / ("Chapter 0 line " + std::to_string(line) + ".wav"), lineSeconds[line],
                  330 + 20 * line);
    return 0;
}
