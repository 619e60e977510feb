#pragma once
// The audio player's settings asset: whether a scene change through the loading-screen manager
// clears the sound and the music channel.
#include "engine/core/Resources.h"

#include <string>

namespace Kelu::Audio {

class AudioSetting : public engine::DataAsset {
public:
    static inline const std::string AssetName = "Audio setting";

    bool IsStopSoundOnLoadScene() const { return isStopSoundOnLoadScene; }
    bool IsStopMusicOnLoadScene() const { return isStopMusicOnLoadScene; }
    // Makes the shared audio player, so that its first sound does not pay for it.
    void Preload();

    bool isStopSoundOnLoadScene = true;
    bool isStopMusicOnLoadScene = true;
};

} // namespace Kelu::Audio
