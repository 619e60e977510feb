#pragma once
// The direct network's ad unit ids of one ad kind, tried as a chain: the last id first, stepping
// towards the first after each failed load.
#include <string>
#include <vector>

namespace platform {

class AdmobIdChain {
public:
    AdmobIdChain(std::vector<std::string> ids_array, float reload_delay);
    AdmobIdChain(std::string id, float reload_delay);

    // The id the next load uses; empty for a chain without ids.
    const std::string& GetId() const;
    void Next();
    bool IsBottom() const { return currentIndex <= 0; }
    void Reset();

    std::vector<std::string> ids;
    int currentIndex = 0;
    // Seconds of real time between a failed id and the next one.
    float reloadDelayed = 1;
};

// clamp(2^counter, 2, 128) seconds; a counter above 7 (or below 0) cannot shift past the clamp.
float BackOffSeconds(int counter);

} // namespace platform
