#pragma once
// One pooled voice of the audio player: its source and the wait that ends its clip.
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <string>

namespace Kelu::Audio {

class Audio {
public:
    explicit Audio(engine::AudioSource* source_) : source(source_) {}

    engine::AudioSource* Source() const { return source.get(); }
    const engine::RoutineHandle& Corou() const { return corou; }
    void SetCorou(engine::RoutineHandle handle) { corou = handle; }
    // Empty when no clip is set.
    std::string NameClip() const;

private:
    engine::Ref<engine::AudioSource> source;
    engine::RoutineHandle corou;
};

} // namespace Kelu::Audio
