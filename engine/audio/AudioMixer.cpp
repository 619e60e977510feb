/*
 * Holds a mixer's groups and its named levels in decibels, and converts levels to gain. A group
 * keeps its parameter's name and looks the value up on each call, so a SetFloat shows at the next
 * LevelDb. The mixer owns its groups while they point back weakly, which avoids an ownership
 * cycle.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer_,
                                 std::string volumeParameter_)
    : mixer(std::move(mixer_)), volumeParameter(std::move(volumeParameter_)) {
    SetName(std::move(name));
}

float AudioMixerGroup::LevelDb() const {
    float db = 0;
    // Without a living mixer or a known parameter, `db` stays 0, which is full level and not
    // silence.
    if (auto m = mixer.lock(); m && !volumeParameter.empty()) m->GetFloat(volumeParameter, db);
    return db;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetName(std::move(name));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      const std::string& volumeParameter) {
    // A parameter that exists is left alone, since exposing it again would reset its level to 0
    // dB.
    if (!volumeParameter.empty() && !parameters.count(volumeParameter)) ExposeParameter(volumeParameter);
    auto group = std::make_shared<AudioMixerGroup>(name, weak_from_this(), volumeParameter);
    groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups)
        if (g->Name() == name) return g;
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& name, float initialDb) {
    parameters[name] = initialDb;
}

bool AudioMixer::SetFloat(const std::string& name, float valueDb) {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    it->second = valueDb;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& valueDb) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    valueDb = it->second;
    return true;
}

float DecibelToGain(float db) {
    // -20 dB gives 0.1; -80 dB gives exactly 0 where the formula would give 0.0001.
    return db <= AudioMixer::SilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

} // namespace engine
