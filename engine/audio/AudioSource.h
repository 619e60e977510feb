#pragma once
// Plays one clip at a time into a mixer group. Headless it makes no sound but keeps exact game time:
// a clip that does not loop ends by itself once its length has passed, so tests can ask what is audible.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> value);
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Loop() const { return loop; }
    // Turning looping off lets the current pass play to its end.
    void SetLoop(bool value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output = std::move(group); }

    // From the start of the clip, also when it was already playing. Nothing without a clip, and a
    // warning on a switched-off source.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float Time() const;
    // Game time at which the clip started playing (its last pass, once a loop was turned off).
    double StartedAt() const { return startedAt; }

    // The level this source reaches the speakers at: its volume times its group's level.
    float Gain() const;
    bool IsAudible() const { return IsPlaying() && Gain() > 0; }
    // Every source that can be heard now, in creation order.
    static std::vector<AudioSource*> AudibleSources();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> output;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool playing = false;
    double startedAt = 0;
};

} // namespace engine
