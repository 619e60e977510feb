/*
 * Looks the clip name up through the source, which may already be destroyed.
 */
#include "studio/audio/Audio.h"

namespace Kelu::Audio {

std::string Audio::NameClip() const {
    engine::AudioSource* s = source.get();
    return s && s->Clip() ? s->Clip()->Name() : std::string();
}

} // namespace Kelu::Audio
