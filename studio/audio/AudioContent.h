#pragma once
// Puts the audio player's template ("Audio player"), its mixer ("Audio mixer") and its settings
// ("Audio setting") into the resource folder, each read from its file in content/Resources/:
//   Audio setting.json {"type": "AudioSetting", "data": {"isStopSoundOnLoadScene": true,
//   "isStopMusicOnLoadScene": true}} Audio mixer.json   {"type": "AudioMixer", "data": {"parameters":
//   {"SoundVol": 0, ...},
//                       "groups": [{"name": "Sound", "volume": "SoundVol"}, ...]}}
//   Audio player.json  {"type": "AudioPlayer", "data": {"audioMixer": ["Audio mixer", "Audio mixer"],
//                       "audioMixerGroups": ["Audio mixer/Sound", "Audio mixer/Music"]}}, sound first.
namespace Kelu::Audio {

void RegisterAudioContent();

} // namespace Kelu::Audio
