/*
 * Asks for the shared player and drops the reference, as asking is enough.
 */
#include "studio/audio/AudioSetting.h"

#include "studio/audio/AudioPlayer.h"

namespace Kelu::Audio {

void AudioSetting::Preload() {
    AudioPlayer::Instance();
}

} // namespace Kelu::Audio
