#pragma once
// What the game puts out, as a test reads it: the sounds audible now and the analytics events sent.
#include "engine/audio/AudioSource.h"
#include "engine/sdk/analytics/LocalAnalytics.h"

#include <string>
#include <vector>

namespace testsupport {

// The names of the clips audible now.
inline std::vector<std::string> Audible() {
    std::vector<std::string> out;
    for (auto* s : engine::AudioSource::AudibleSources())
        if (s->Clip()) out.push_back(s->Clip()->Name());
    return out;
}

inline bool Hears(const std::string& clip) {
    for (const auto& name : Audible())
        if (name == clip) return true;
    return false;
}

// The analytics events sent since the last call, described as the driver prints them.
inline std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& e : engine::sdk::LocalAnalytics::Instance().TakeNewEvents())
        out.push_back(engine::sdk::LocalAnalytics::Describe(e));
    return out;
}

} // namespace testsupport
