#pragma once
// A mixer: output groups that sources send to, and exposed parameters in decibels that set a group's
// level. A group at or below SilentDb is silent, but what plays through it keeps playing and timing.
#include "engine/core/Resources.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup : public DataAsset {
public:
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer, std::string volumeParameter);

    std::shared_ptr<AudioMixer> Mixer() const { return mixer.lock(); }
    // The exposed parameter that sets this group's level; empty when nothing does (0 dB).
    const std::string& VolumeParameter() const { return volumeParameter; }
    float LevelDb() const;

private:
    std::weak_ptr<AudioMixer> mixer;
    std::string volumeParameter;
};

class AudioMixer : public DataAsset, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float SilentDb = -80.0f;

    static std::shared_ptr<AudioMixer> Create(std::string name);

    // A group whose level follows `volumeParameter`, which is exposed at 0 dB if it is not yet.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              const std::string& volumeParameter = "");
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups; }

    void ExposeParameter(const std::string& name, float initialDb = 0.0f);
    // False when no parameter of that name is exposed; nothing changes then.
    bool SetFloat(const std::string& name, float valueDb);
    bool GetFloat(const std::string& name, float& valueDb) const;

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::map<std::string, float> parameters;
};

// Linear gain of a level in decibels; SilentDb and below give 0.
float DecibelToGain(float db);

} // namespace engine
