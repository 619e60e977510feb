#pragma once
// One voice or sound table, loaded by key ("Audios/Audio " + list name): a column of clips per
// language, the clip id being the index in a column. An empty slot holds no clip.
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "studio/common/ContentNode.h"

#include <memory>
#include <vector>

class AudioByLanguage {
public:
    // None, with a warning, for an id outside the column.
    std::shared_ptr<engine::AudioClip> GetAudioClipById(int id) const;

    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
};

class AudioSO : public engine::DataAsset {
public:
    static inline const std::string TypeName = "AudioSO";

    // The first column for a sound effect, else the player's language column. None, with a warning,
    // when that column or that id does not exist.
    std::shared_ptr<engine::AudioClip> GetAudioClipById(int id, bool isSoundEffect = true) const;

    // {"clipList": [{"AudioClips": ["Audios/Clips/Others/lobby music.wav", null, ...]}, ...]}: clip files
    // are WAV paths inside the content folder, null for an empty slot.
    static std::shared_ptr<AudioSO> Parse(const Kelu::Common::ContentNode& data);

    std::vector<AudioByLanguage> clipList;
};
