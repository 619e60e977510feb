/*
 * Registers three parsers that turn content nodes into the audio settings, the mixer and the
 * player's template. The template parser looks its mixers up by name through Resources, so it
 * depends on the mixer asset being found there, while the other two read only their own node. Bad
 * mixer or template content is reported through Fail on the node at fault.
 */
#include "studio/audio/AudioContent.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "studio/audio/AudioPlayer.h"
#include "studio/audio/AudioSetting.h"
#include "studio/common/ContentNode.h"

#include <array>

namespace Kelu::Audio {
namespace {

using Common::ContentNode;

// Both the asset's registered name and the mixer's own name; the mixer part of a group path such
// as "Audio mixer/Sound" has to match the registered name.
const std::string MixerName = "Audio mixer";

std::shared_ptr<AudioSetting> ParseSetting(const ContentNode& node) {
    auto setting = std::make_shared<AudioSetting>();
    setting->isStopSoundOnLoadScene = node["isStopSoundOnLoadScene"].Bool();
    setting->isStopMusicOnLoadScene = node["isStopMusicOnLoadScene"].Bool();
    return setting;
}

// {"parameters": {"SoundVol": 0, ...}, "groups": [{"name": "Sound", "volume": "SoundVol"}, ...]}
std::shared_ptr<engine::AudioMixer> ParseMixer(const ContentNode& node) {
    auto mixer = engine::AudioMixer::Create(MixerName);
    // Parameters come first because the groups below are checked against them.
    for (const auto& [name, value] : node["parameters"].Members())
        mixer->ExposeParameter(name, value.Float());
    for (const ContentNode& group : node["groups"].Items()) {
        std::string volume = group.Has("volume") ? group["volume"].String() : std::string();
        float ignored = 0;
        // GetFloat is called only to learn whether the parameter exists; a group without a volume
        // skips the check.
        if (!volume.empty() && !mixer->GetFloat(volume, ignored))
            group["volume"].Fail("\"" + volume + "\" is not one of the mixer's parameters");
        mixer->AddGroup(group["name"].String(), volume);
    }
    return mixer;
}

// Two entries each, sound first: {"audioMixer": [mixer, mixer], "audioMixerGroups": ["mixer/group", ...]}.
std::shared_ptr<engine::Object> ParsePlayerTemplate(const ContentNode& node) {
    std::array<std::shared_ptr<engine::AudioMixer>, 2> mixers;
    std::array<std::shared_ptr<engine::AudioMixerGroup>, 2> groups;
    auto mixersNode = node["audioMixer"].Items();
    auto groupsNode = node["audioMixerGroups"].Items();
    // Both lengths are checked before the loop indexes entries 0 and 1.
    if (mixersNode.size() != 2) node["audioMixer"].Fail("should hold 2 mixer names, sound first");
    if (groupsNode.size() != 2) node["audioMixerGroups"].Fail("should hold 2 group paths, sound first");
    for (size_t i = 0; i < 2; ++i) {
        std::string mixerName = mixersNode[i].String();
        mixers[i] = engine::Resources::Load<engine::AudioMixer>(mixerName);
        if (!mixers[i]) mixersNode[i].Fail("no audio mixer \"" + mixerName + "\" in the resource folder");
        std::string path = groupsNode[i].String();
        // The first slash splits the path: "Audio mixer/Sound" gives the mixer "Audio mixer" and
        // the group "Sound", and a later slash stays in the group name.
        auto slash = path.find('/');
        if (slash == std::string::npos) groupsNode[i].Fail("should read \"mixer/group\"");
        auto groupMixer = engine::Resources::Load<engine::AudioMixer>(path.substr(0, slash));
        groups[i] = groupMixer ? groupMixer->FindGroup(path.substr(slash + 1)) : nullptr;
        if (!groups[i]) groupsNode[i].Fail("no mixer group \"" + path + "\"");
    }
    // The lambda copies both arrays, so their shared pointers keep the mixers and groups alive as
    // long as the template, and each instance gets the same ones.
    return std::make_shared<engine::Template>(AudioPlayer::TemplateName,
                                              [mixers, groups](engine::GameObject& root) {
                                                  auto* player = root.AddComponent<AudioPlayer>();
                                                  player->audioMixer = mixers;
                                                  player->audioMixerGroups = groups;
                                              });
}

} // namespace

void RegisterAudioContent() {
    Common::RegisterContentAsset<AudioSetting>(AudioSetting::AssetName, "AudioSetting", ParseSetting);
    Common::RegisterContentAsset<engine::AudioMixer>(MixerName, "AudioMixer", ParseMixer);
    // A template whose root carries the AudioPlayer.
    Common::RegisterContentAsset<engine::Object>(AudioPlayer::TemplateName, "AudioPlayer",
                                                 ParsePlayerTemplate);
}

} // namespace Kelu::Audio
