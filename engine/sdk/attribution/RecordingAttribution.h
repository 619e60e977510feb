#pragma once
// The attribution service of tests and the headless game: every tracked record is kept, in order.
#include "engine/sdk/attribution/Attribution.h"

#include <vector>

namespace engine::sdk {

class RecordingAttribution final : public AttributionSdk {
public:
    static RecordingAttribution& Instance();

    void Track(const AdRevenue& record) override { tracked.push_back(record); }

    const std::vector<AdRevenue>& Tracked() const { return tracked; }
    void Clear() { tracked.clear(); }

private:
    std::vector<AdRevenue> tracked;
};

} // namespace engine::sdk
