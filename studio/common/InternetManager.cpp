/*
 * Treats every reachability state other than NotReachable as online, and builds the waiting
 * routine on that same test.
 */
#include "studio/common/InternetManager.h"

#include "engine/platform/Application.h"

namespace Kelu::Common {

bool InternetManager::IsInternetAvailable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

engine::RoutineHandle InternetManager::WaitInternet(engine::Behaviour& host, std::function<void()> callback) {
    return host.StartRoutine(IEWaitInternet(std::move(callback)));
}

// The callback is taken by value, so the routine still owns it when the wait ends.
engine::Routine InternetManager::IEWaitInternet(std::function<void()> callback) {
    // One shared condition for every wait: it only re-tests reachability.
    static const auto ieWaitInternet = [] { return IsInternetAvailable(); };
    co_await engine::WaitUntil(ieWaitInternet);
    if (callback) callback();
}

} // namespace Kelu::Common
