/*
 * Holds the one ad service the program uses, kept in a function-local static. Current hands out
 * what that slot holds, Install swaps it, and an engine reset puts a fresh UnloadedAdService back.
 */
#include "platform/ads/UnloadedAdService.h"

#include "engine/core/Engine.h"

namespace platform {

const char* ToText(InterAdCloseReason reason) {
    switch (reason) {
    case InterAdCloseReason::None:
        return "None";
    case InterAdCloseReason::Unloaded:
        return "Unloaded";
    case InterAdCloseReason::Interval:
        return "Interval";
    case InterAdCloseReason::ShowFailed:
        return "ShowFailed";
    case InterAdCloseReason::ShowSucceeded:
        return "ShowSucceeded";
    }
    return "None";
}

namespace {
std::shared_ptr<AdService>& Installed() {
    static std::shared_ptr<AdService> service = [] {
        engine::Engine::AddResetHook("platform.AdService",
                                     [] { Installed() = std::make_shared<UnloadedAdService>(); });
        return std::make_shared<UnloadedAdService>();
    }();
    return service;
}
} // namespace

AdService& AdService::Current() {
    return *Installed();
}

void AdService::Install(std::shared_ptr<AdService> service) {
    // Null installs the default service, so the slot is never empty and Current can dereference it
    // unchecked. References taken from Current before this call may dangle after it.
    Installed() = service ? std::move(service) : std::make_shared<UnloadedAdService>();
}

void UnloadedAdService::ShowInterAds(const std::string&, ClosedEvent closedEvent) {
    if (closedEvent) closedEvent(InterAdCloseReason::Unloaded);
}

} // namespace platform
