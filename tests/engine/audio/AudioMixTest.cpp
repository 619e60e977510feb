#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavImage.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr int Rate = AudioMix::Rate;
constexpr int FrameSamples = Rate / 60;

// A PCM WAV image of the given samples, read back as a clip, as the game's clips are loaded.
std::shared_ptr<AudioClip> ClipOf(const std::vector<int16_t>& samples, int channels = 1, int rate = Rate) {
    std::string error;
    auto clip =
        AudioClip::ReadWav("clip", wavtest::Image(channels, rate, 16, wavtest::Pcm16(samples)), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Sample k of the test clip: distinct, so a sample out of place shows.
int16_t Ramp(int k) {
    return int16_t(1000 + (k % 997) * 20);
}

std::vector<int16_t> RampSamples(int count) {
    std::vector<int16_t> s(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        s[size_t(k)] = Ramp(k);
    return s;
}

class AudioMixTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = AudioMixer::Create("Mixer");
        group = mixer->AddGroup("Music", "MusicVol");
    }

    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        source->SetOutputAudioMixerGroup(group);
        return source;
    }

    // Plays `frames` frames of 1/60 s, mixing after each as the app does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            mix.MixFrame(out);
        }
    }

    // Left and right of output sample frame n, as fractions of full scale.
    float Left(int64_t n) const { return out[size_t(2 * n)] / 32767.0f; }
    float Right(int64_t n) const { return out[size_t(2 * n + 1)] / 32767.0f; }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> group;
    AudioMix mix;
    std::vector<int16_t> out;
};

struct LevelCase {
    float db;
    float gain;
};

class AudioMixLevelTest : public AudioMixTest, public ::testing::WithParamInterface<LevelCase> {};

// A clip started half a second in sounds from that sample on, in order, for exactly its length, at
// its group's level; a clip that ends inside a frame keeps its tail.
TEST_P(AudioMixLevelTest, ClipSoundsFromItsStartForItsLengthAtItsLevel) {
    const LevelCase c = GetParam();
    mixer->SetFloat("MusicVol", c.db);
    const int length = 4851; // 0.11 s: ends inside a frame
    AudioSource* source = Source(ClipOf(RampSamples(length)));
    Play(30);
    source->Play();
    Play(30);

    const int64_t start = Rate / 2;
    ASSERT_EQ(out.size(), size_t(2 * Rate));
    for (int64_t n = 0; n < Rate; ++n) {
        float want = n >= start && n < start + length ? c.gain * Ramp(int(n - start)) / 32768.0f : 0.0f;
        ASSERT_NEAR(Left(n), want, 1.5f / 32767) << "sample " << n;
        ASSERT_NEAR(Right(n), want, 1.5f / 32767) << "sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Decibels, AudioMixLevelTest,
                         ::testing::Values(LevelCase{0, 1}, LevelCase{-6.0206f, 0.5f}, LevelCase{-20, 0.1f},
                                           LevelCase{-80, 0}, LevelCase{-90, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A loop is silent before its start and wraps to its start without a gap. A stop takes effect at the
// end of the frame it belongs to: made between frames, as here, the coming frame still sounds.
TEST_F(AudioMixTest, LoopWrapsAndStopsAtTheFrameOfTheStop) {
    const int length = 100;
    AudioSource* source = Source(ClipOf(RampSamples(length)), true);
    Play(5);
    source->Play();
    Play(10);
    source->Stop();
    Play(5);

    const int64_t start = 5 * FrameSamples, stop = 16 * FrameSamples;
    ASSERT_EQ(out.size(), size_t(2 * 20 * FrameSamples));
    for (int64_t n = 0; n < 20 * FrameSamples; ++n) {
        float want = n >= start && n < stop ? Ramp(int((n - start) % length)) / 32768.0f : 0.0f;
        ASSERT_NEAR(Left(n), want, 1.5f / 32767) << "sample " << n;
    }
}

// Stereo keeps its sides, mono goes to both, a clip at half the rate plays for its length in
// seconds, and two sources add up.
TEST_F(AudioMixTest, ChannelsRatesAndSourcesCombine) {
    std::vector<int16_t> stereo;
    for (int k = 0; k < 1000; ++k) {
        stereo.push_back(8000);
        stereo.push_back(-4000);
    }
    Source(ClipOf(stereo, 2))->Play();
    Source(ClipOf(std::vector<int16_t>(500, 3000), 1, Rate / 2))->Play();
    Play(2);

    EXPECT_NEAR(Left(10), (8000 + 3000) / 32768.0f, 2.0f / 32767);
    EXPECT_NEAR(Right(10), (-4000 + 3000) / 32768.0f, 2.0f / 32767);
    // Both clips last 1000 output samples.
    EXPECT_NEAR(Left(998), (8000 + 3000) / 32768.0f, 2.0f / 32767);
    EXPECT_EQ(Left(1001), 0.0f);
    EXPECT_EQ(Right(1001), 0.0f);
}

// A clip played again starts over at the new time, and a turned-down group is heard from then on.
TEST_F(AudioMixTest, RestartAndLevelChangeTakeEffectAtTheirFrame) {
    AudioSource* source = Source(ClipOf(RampSamples(Rate)));
    source->Play();
    Play(6);
    source->Play();
    mixer->SetFloat("MusicVol", -6.0206f);
    Play(6);

    const int64_t again = 6 * FrameSamples;
    EXPECT_NEAR(Left(again - 1), Ramp(int(again - 1)) / 32768.0f, 1.5f / 32767);
    EXPECT_NEAR(Left(again), 0.5f * Ramp(0) / 32768.0f, 1.5f / 32767);
    EXPECT_NEAR(Left(again + 100), 0.5f * Ramp(100) / 32768.0f, 1.5f / 32767);
}

// While the app is paused game time stands, so nothing is mixed, and play goes on where it was.
TEST_F(AudioMixTest, PauseMixesNothingAndPlayResumesInPlace) {
    Source(ClipOf(RampSamples(Rate)))->Play();
    Play(3);
    Engine::SimulatePause(true);
    Play(3);
    Engine::SimulatePause(false);
    Play(3);

    ASSERT_EQ(mix.FramesMixed(), 6 * FrameSamples);
    for (int64_t n : {int64_t(0), int64_t(3 * FrameSamples), int64_t(6 * FrameSamples - 1)})
        EXPECT_NEAR(Left(n), Ramp(int(n)) / 32768.0f, 1.5f / 32767) << "sample " << n;
}

TEST_F(AudioMixTest, WavFileReadsBackAsWritten) {
    std::string path = (dataDir / "mix.wav").string(), error;
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    {
        WavWriter wav;
        ASSERT_TRUE(wav.Open(path, 2, Rate, error)) << error;
        wav.Append({samples.begin(), samples.begin() + 4});
        wav.Append({samples.begin() + 4, samples.end()});
        ASSERT_TRUE(wav.Finish());
    }
    auto bytes = Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    auto clip = AudioClip::ReadWav("mix", *bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), Rate);
    EXPECT_EQ(clip->Pcm(), samples);

    WavWriter nowhere;
    EXPECT_FALSE(nowhere.Open((dataDir / "missing" / "mix.wav").string(), 2, Rate, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}

} // namespace
