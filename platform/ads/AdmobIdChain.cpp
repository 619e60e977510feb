/*
 * Walks an index from the last id down to 0, where it stays until Reset, and turns a failure count
 * into a doubling wait.
 */
#include "platform/ads/AdmobIdChain.h"

#include <algorithm>

namespace platform {

AdmobIdChain::AdmobIdChain(std::vector<std::string> ids_array, float reload_delay)
    : ids(std::move(ids_array)), currentIndex(static_cast<int>(ids.size()) - 1), reloadDelayed(reload_delay) {
}

AdmobIdChain::AdmobIdChain(std::string id, float reload_delay)
    : AdmobIdChain(std::vector<std::string>{std::move(id)}, reload_delay) {}

const std::string& AdmobIdChain::GetId() const {
    static const std::string none;
    if (ids.empty()) return none;
    return ids[static_cast<size_t>(std::clamp(currentIndex, 0, static_cast<int>(ids.size()) - 1))];
}

void AdmobIdChain::Next() {
    currentIndex = std::max(currentIndex - 1, 0);
}

void AdmobIdChain::Reset() {
    currentIndex = static_cast<int>(ids.size()) - 1;
}

float BackOffSeconds(int counter) {
    // A counter of 3 waits 8 seconds; 10 is held to 7 and waits 128.
    return static_cast<float>(1 << std::clamp(counter, 1, 7));
}

} // namespace platform
