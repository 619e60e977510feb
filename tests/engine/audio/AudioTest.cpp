/*
 * Checks clips, sources and mixer groups by their reported state, without mixing any sound. Clips
 * come either from WAV bytes built in memory or from a bare name and length, and are handed to a
 * source on a fresh object. The tests then start playback, step game time by fixed amounts through
 * Frames, and compare what the source and the mixer report.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A silent PCM WAV image of `frames` frames.
std::vector<uint8_t> Wav(int channels, int rate, int bits, int frames) {
    // Silence is 128 in 8-bit WAV data, whose samples are unsigned, and 0 in 16-bit data. The size
    // is in bytes: 4000 mono frames of 16 bits take 8000.
    return wavtest::Image(channels, rate, bits,
                          std::vector<uint8_t>(size_t(frames * channels * bits / 8), bits == 8 ? 128 : 0));
}

class AudioTest : public testsupport::EngineTest {
protected:
    // Play on awake is turned off so that playback starts only where a test calls Play. The object
    // owns the returned component.
    AudioSource* NewSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }
};

} // namespace

TEST_F(AudioTest, WavLengthComesFromItsSamples) {
    std::string error;
    auto mono = AudioClip::ReadWav("beep", Wav(1, 8000, 16, 4000), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->Name(), "beep");
    EXPECT_FLOAT_EQ(mono->Length(), 0.5f);
    EXPECT_EQ(mono->Samples(), 4000);

    auto stereo8 = AudioClip::ReadWav("pad", Wav(2, 11025, 8, 11025 * 3), error);
    ASSERT_TRUE(stereo8) << error;
    EXPECT_FLOAT_EQ(stereo8->Length(), 3.0f);
    // Pcm holds both channels interleaved, so three seconds give 33075 frames but 66150 values.
    EXPECT_EQ(stereo8->Pcm().size(), size_t(11025 * 3 * 2));
}

TEST_F(AudioTest, DamagedWavIsRefusedWithAReason) {
    auto truncated = Wav(1, 8000, 16, 100);
    // The header still promises 200 data bytes, of which 190 remain.
    truncated.resize(truncated.size() - 10);
    auto compressed = Wav(1, 8000, 16, 100);
    // Byte 20 is the low byte of the format tag, after five four-byte fields; PCM is 1.
    compressed[20] = 3;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"empty", {}}, Case{"truncated", truncated}, Case{"not PCM", compressed}}) {
        std::string error;
        EXPECT_FALSE(AudioClip::ReadWav("x", c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/clip.wav", error));
    EXPECT_NE(error.find("/nonexistent/clip.wav"), std::string::npos);
}

TEST_F(AudioTest, ClipEndsByItselfAfterItsLengthOfGameTime) {
    auto* source = NewSource(AudioClip::Create("line", 0.5f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 29 frames reach 0.483 s, just short of the end; the thirtieth reaches 0.5 s.
    Frames(29, 1.0f / 60);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 29.0f / 60, 1e-4);
    Frames(1, 1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioTest, LoopPlaysOnUntilStoppedAndPlayRestarts) {
    auto* source = NewSource(AudioClip::Create("music", 1.0f), true);
    source->Play();
    // 2.5 s into a one-second loop wraps to 0.5 s.
    Frames(5, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    // Clearing the loop mid-play lets the current pass finish: 0.5 s still plays, 1.0 s ends it.
    source->SetLoop(false);
    Frames(1, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SwitchingTheObjectOffStopsItsSource) {
    auto* source = NewSource(AudioClip::Create("line", 5));
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioTest, MixerParameterSetsWhatIsAudibleButNotWhatPlays) {
    auto mixer = AudioMixer::Create("Main");
    auto sound = mixer->AddGroup("Sound", "SoundVol");
    auto music = mixer->AddGroup("Music", "MusicVol");
    auto* voice = NewSource(AudioClip::Create("voice", 2));
    auto* song = NewSource(AudioClip::Create("song", 60), true);
    voice->SetOutputAudioMixerGroup(sound);
    song->SetOutputAudioMixerGroup(music);
    voice->Play();
    song->Play();

    EXPECT_TRUE(mixer->SetFloat("MusicVol", -80));
    EXPECT_TRUE(mixer->SetFloat("SoundVol", -10));
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("SoundVol", db));
    EXPECT_EQ(db, -10);
    // Decibels become a linear factor: 10^(-10/20) is about 0.3162.
    EXPECT_NEAR(voice->Gain(), 0.3162f, 1e-3);
    EXPECT_EQ(AudioSource::AudibleSources(), std::vector<AudioSource*>{voice});
    EXPECT_TRUE(song->IsPlaying());

    // An unknown parameter is refused, and the failed read leaves db at -10.
    EXPECT_FALSE(mixer->SetFloat("MasterVol", 0));
    EXPECT_FALSE(mixer->GetFloat("MasterVol", db));
    EXPECT_EQ(db, -10);

    // Two seconds end the voice, while the song loops on unheard; raising its group makes it
    // audible without another Play.
    Frames(1, 2.0f);
    EXPECT_TRUE(AudioSource::AudibleSources().empty());
    mixer->SetFloat("MusicVol", 0);
    EXPECT_EQ(AudioSource::AudibleSources(), std::vector<AudioSource*>{song});
}
