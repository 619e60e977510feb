#pragma once
// The sound catalogue: plays, stops and measures voice lines, sounds and music by table name and
// clip id, and sets the music and sound levels. Tables load by key; once a table is cached a
// request starts (or stops) its clip within the call, otherwise when the table has loaded.
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <memory>
#include <string>

class AudioSO;

class AudioSoManager : public engine::DataAsset {
public:
    static inline const std::string AssetName = "Audio Manager";
    static inline const std::string TypeName = "AudioSoManager";

    // Levels in decibels of the two mixer channels.
    static constexpr float MusicOnDb = -10, SoundOnDb = 0, OffDb = -80;

    // Loads the asset on first use; throws engine::NullReferenceException, after logging why, when it
    // is not in the resource folder.
    static AudioSoManager& Instance();

    // `name` is a list name: a chapter number ("0" to "9") or "Others".
    engine::Task<std::shared_ptr<engine::AudioClip>> GetAudioClipByIdAsync(int id, std::string name);
    void PlaySoundById(int id, std::string name, bool loop = false);
    void PlayMusicById(int id, std::string name, bool loop = true);
    void StopSoundsById(int id, std::string name);
    // 0 when there is no such clip.
    engine::Task<float> GetAudioLengthAsync(int id, std::string name);
    // true means audible: callers pass the setting's on/off switch.
    void StopMusics(bool isStop);
    void StopSounds(bool isStop = true);

private:
    static void Setup();
    engine::Task<std::shared_ptr<AudioSO>> LoadAudioByNameAsync(std::string name);
    engine::Task<> PlaySoundAsync(int id, std::string name, bool loop);
    engine::Task<> PlayMusicAsync(int id, std::string name, bool loop);
    engine::Task<> StopSoundsAsync(int id, std::string name);

    static inline std::shared_ptr<AudioSoManager> instance;
};
