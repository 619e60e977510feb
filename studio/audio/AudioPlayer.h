#pragma once
// Plays every sound of the game on two channels, sound and music, from one pool of voices. Each
// channel sends to its own mixer group, whose level is an exposed mixer parameter in decibels.
// It makes itself on first use from the template "Audio player", under the persistent root.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "studio/audio/Audio.h"
#include "studio/audio/AudioSetting.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelu::Audio {

class AudioPlayer : public engine::Behaviour {
public:
    static inline const std::string TemplateName = "Audio player";
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Throws engine::NullReferenceException, after logging why, when the template or the settings
    // asset is missing from the resource folder.
    static AudioPlayer& Instance();

    // onDone runs once a clip that does not loop has played its length; never for a stopped voice.
    void PlaySound(const Clip& audioClip, bool loop = false, bool stopAllSound = false,
                   std::function<void()> onDone = {}, bool ignoreIfPlaying = false,
                   bool canStackPlay = false);
    void PlayMusic(const Clip& audioClip, bool loop = false, bool stopAllMusic = false,
                   std::function<void()> onDone = {}, bool ignoreIfPlaying = false,
                   bool canStackPlay = false);
    void StopSound(const std::string& name);
    void StopSound(const Clip& aud);
    void StopMusic(const std::string& name);
    void StopMusic(const Clip& aud);
    void StopSoundList();
    void StopMusicList();
    void ChangeSoundVol(float value);
    void ChangeMusicVol(float value);
    void Preload() {}

    // The loading-screen manager's scene-exit notification: clears the channels the settings say.
    void OnBeforeExitScene();

    const std::vector<std::shared_ptr<Audio>>& ListCurrentSound() const { return listCurrentSound; }
    const std::vector<std::shared_ptr<Audio>>& ListCurrentMusic() const { return listCurrentMusic; }
    const std::vector<std::shared_ptr<Audio>>& ListAvailableAud() const { return listAvailableAud; }
    const std::shared_ptr<AudioSetting>& Setting() const { return setting; }

    // Set by the template: element 0 exposes "SoundVol" and feeds the sound channel, element 1
    // exposes "MusicVol" and feeds the music channel. Both may be the same mixer.
    std::array<std::shared_ptr<engine::AudioMixer>, 2> audioMixer;
    std::array<std::shared_ptr<engine::AudioMixerGroup>, 2> audioMixerGroups;

private:
    enum Channel { Sound = 0, Music = 1 };
    using VoiceList = std::vector<std::shared_ptr<Audio>>;

    static void Setup();
    VoiceList& Voices(Channel channel) { return channel == Sound ? listCurrentSound : listCurrentMusic; }
    void Play(Channel channel, const Clip& audioClip, bool loop, bool stopAll, std::function<void()> onDone,
              bool ignoreIfPlaying, bool canStackPlay);
    void Stop(Channel channel, const std::string& name);
    void StopAll(Channel channel);
    void SetLevel(Channel channel, const char* parameter, float value);
    std::shared_ptr<Audio> GetAvailableAudio(bool isSound);
    void PlayAud(const std::shared_ptr<Audio>& aud, const Clip& audioClip, bool loop = false,
                 std::function<void()> onDone = {});
    void RemoveAudio(const std::shared_ptr<Audio>& audio);
    bool CheckPlaying(Channel channel, const Clip& aud) const;

    static inline engine::Ref<AudioPlayer> instance;
    std::shared_ptr<AudioSetting> setting;
    VoiceList listCurrentSound;
    VoiceList listCurrentMusic;
    VoiceList listAvailableAud;
};

} // namespace Kelu::Audio
