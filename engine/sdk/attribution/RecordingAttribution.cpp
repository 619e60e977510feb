/*
 * Binds AttributionSdk::Current to one recorder, created on first use and never deleted, whose
 * list of tracked records is emptied by a reset hook.
 */
#include "engine/sdk/attribution/RecordingAttribution.h"

#include "engine/core/Engine.h"

namespace engine::sdk {

AttributionSdk& AttributionSdk::Current() {
    return RecordingAttribution::Instance();
}

RecordingAttribution& RecordingAttribution::Instance() {
    static RecordingAttribution* instance = [] {
        auto* made = new RecordingAttribution();
        Engine::AddResetHook("engine.sdk.attribution", [made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

} // namespace engine::sdk
