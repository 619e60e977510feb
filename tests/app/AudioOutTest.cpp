// The game binary run whole with --audio-out: the WAV it writes is decoded and searched for the
// clips a script played, where they started and at the level their channel was set to.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
constexpr int Rate = engine::AudioMix::Rate;

std::shared_ptr<AudioClip> Load(const std::string& path) {
    std::string error;
    auto clip = AudioClip::LoadWav(path, error);
    EXPECT_TRUE(clip) << path << ": " << error;
    return clip;
}

std::shared_ptr<AudioClip> ContentClip(const std::string& name) {
    return Load(std::string(DRESSUP_CONTENT_DIR) + "/Audios/Clips/Others/" + name + ".wav");
}

// A clip as the stream carries it: sample n of the stream at 44.1 kHz, from the clip's first sample.
std::vector<double> AtStreamRate(const AudioClip& clip) {
    std::vector<double> out(size_t(std::llround(double(clip.Length()) * Rate)));
    double step = double(clip.Frequency()) / Rate;
    for (size_t n = 0; n < out.size(); ++n) {
        double p = double(n) * step;
        auto i = size_t(p);
        double a = clip.Pcm()[i] / 32768.0;
        double b = i + 1 < clip.Pcm().size() ? clip.Pcm()[i + 1] / 32768.0 : 0.0;
        out[n] = a + (b - a) * (p - double(i));
    }
    return out;
}

// The gain that best explains `signal` over [from, to) as `clip` started at `start`.
double GainOf(const std::vector<double>& signal, const std::vector<double>& clip, int64_t start, int64_t from,
              int64_t to) {
    double dot = 0, norm = 0;
    for (int64_t n = from; n < to; ++n) {
        int64_t k = n - start;
        if (k < 0 || k >= int64_t(clip.size())) continue;
        dot += signal[size_t(n)] * clip[size_t(k)];
        norm += clip[size_t(k)] * clip[size_t(k)];
    }
    return norm > 0 ? dot / norm : 0;
}

struct Match {
    int64_t start = 0;
    double gain = 0;
};

// The start in [from, to] and the gain at which `clip` best explains `signal` over the window
// [from, from + clip length), which every candidate covers to its end: least remaining energy, so
// that sound before the start counts as much as silence after it.
Match BestStart(const std::vector<double>& signal, const std::vector<double>& clip, int64_t from,
                int64_t to) {
    const int64_t end = std::min<int64_t>(from + int64_t(clip.size()), int64_t(signal.size()));
    Match best;
    double bestLeft = 1e300;
    for (int64_t start = from; start <= to; ++start) {
        double gain = GainOf(signal, clip, start, from, end), left = 0;
        for (int64_t n = from; n < end; ++n) {
            int64_t k = n - start;
            double e =
                signal[size_t(n)] - (k >= 0 && k < int64_t(clip.size()) ? gain * clip[size_t(k)] : 0.0);
            left += e * e;
        }
        if (left < bestLeft) bestLeft = left, best = {start, gain};
    }
    return best;
}

double Rms(const std::vector<double>& signal, int64_t from, int64_t to) {
    double sum = 0;
    for (int64_t n = from; n < to; ++n)
        sum += signal[size_t(n)] * signal[size_t(n)];
    return std::sqrt(sum / double(to - from));
}

class AudioOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dressup-audio-out-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The left channel of the run's sound (the game's clips are mono, so both sides are the same).
    std::vector<double> Run(const std::string& script) {
        std::ofstream(dir / "play.script") << script;
        std::string command = std::string("'") + DRESSUP_BINARY + "' --headless --data-dir '" +
                              (dir / "data").string() + "' --audio-out '" + (dir / "out.wav").string() +
                              "' --script '" + (dir / "play.script").string() + "' > '" +
                              (dir / "output.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        auto wav = Load((dir / "out.wav").string());
        if (!wav) return {};
        EXPECT_EQ(wav->Channels(), 2);
        EXPECT_EQ(wav->Frequency(), Rate);
        std::vector<double> left;
        for (size_t i = 0; i < wav->Pcm().size(); i += 2) {
            left.push_back(wav->Pcm()[i] / 32768.0);
            EXPECT_EQ(wav->Pcm()[i], wav->Pcm()[i + 1]) << "sample frame " << i / 2;
        }
        return left;
    }

    fs::path dir;
};

// Music at the "on" level of -10 dB, a sound at 0 dB one second in, the music switched off at two
// seconds: the sound is found at its start, for its length, at full level; the music at 10^(-10/20)
// until it is switched off, and silence after.
TEST_F(AudioOutTest, ClipsSoundWhereAndAsLoudAsTheyShould) {
    auto out =
        Run("volume music on\nmusic Others 0\nwait 1\nsound Others 1\nwait 1\nvolume music off\nwait 1\n");
    auto music = AtStreamRate(*ContentClip("Others 00 lobby music"));
    auto sound = AtStreamRate(*ContentClip("Others 01 sound"));
    ASSERT_EQ(out.size(), size_t(3 * Rate));

    // The music starts once its table has loaded, at the start of one of the first frames.
    const double musicGain = std::pow(10.0, -10.0 / 20.0);
    auto [musicStart, musicFound] =
        BestStart(out, std::vector<double>(music.begin(), music.begin() + Rate / 2), 0, 3 * Rate / 60);
    EXPECT_EQ(musicStart % (Rate / 60), 0) << "music starts at sample " << musicStart;
    EXPECT_EQ(Rms(out, 0, musicStart), 0.0);
    EXPECT_NEAR(musicFound, musicGain, 0.01);

    // What is left once the music is taken out is the sound, best matched where it was played.
    std::vector<double> rest = out;
    for (int64_t n = musicStart; n < 2 * Rate; ++n)
        rest[size_t(n)] -= musicGain * music[size_t(n - musicStart)];
    auto [soundStart, soundGain] = BestStart(rest, sound, Rate - 200, Rate + 200);
    EXPECT_EQ(soundStart, Rate) << "the sound was played one second in";
    EXPECT_NEAR(soundGain, 1.0, 0.01);
    for (size_t k = 0; k < sound.size(); ++k)
        rest[size_t(Rate) + k] -= sound[k];
    EXPECT_LT(Rms(rest, 0, 2 * Rate), 0.002) << "nothing else sounds, and the sound lasts its length";

    // Switched off between frames, the music stops at the end of the next frame.
    EXPECT_NEAR(Rms(out, 2 * Rate - Rate / 10, 2 * Rate) / Rms(music, 0, Rate), musicGain, 0.03);
    EXPECT_EQ(Rms(out, 2 * Rate + Rate / 60, 3 * Rate), 0.0);
}

} // namespace
