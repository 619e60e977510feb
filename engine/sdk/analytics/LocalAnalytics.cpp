/*
 * Keeps analytics events in memory and appends each one to a file as a line of JSON. The game
 * reaches the single instance through AnalyticsSdk::Current, while tests use the same object as
 * LocalAnalytics to choose the dependency status and read the events back. Both LogEvent forms end
 * in one path: record first, then write, so a failed write loses nothing from memory. User id and
 * properties stay in memory and are not written to the file.
 */
#include "engine/sdk/analytics/LocalAnalytics.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/UtcText.h"

#include <fstream>

namespace engine::sdk {

const char* ToText(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

AnalyticsSdk& AnalyticsSdk::Current() {
    return LocalAnalytics::Instance();
}

LocalAnalytics& LocalAnalytics::Instance() {
    static LocalAnalytics* instance = [] {
        auto* made = new LocalAnalytics();
        // The instance is never deleted, so the pointer held by the hook stays valid.
        Engine::AddResetHook("engine.sdk.analytics", [made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

void LocalAnalytics::Clear() {
    dependencyStatus = DependencyStatus::Available;
    events.clear();
    // Must go back to 0 together with the emptied list, or TakeNewEvents would start past its end.
    // The file on disk keeps its lines.
    taken = 0;
    userId.clear();
    userProperties.clear();
    fileWarningGiven = false;
}

Task<DependencyStatus> LocalAnalytics::CheckAndFixDependenciesAsync() {
    TaskCompletionSource<DependencyStatus> check;
    // The status is copied now, so a status scripted after this call affects only later checks.
    MainThread::Post([check, status = dependencyStatus]() mutable { check.SetResult(status); });
    return check.GetTask();
}

void LocalAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    events.push_back({name, parameters, WallClock::UtcNow()});
    Append(events.back());
}

void LocalAnalytics::SetUserId(const std::string& id) {
    userId = id;
}

void LocalAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
    userProperties[key] = value;
}

std::vector<RecordedEvent> LocalAnalytics::TakeNewEvents() {
    // The first `taken` events were handed out before. With 5 events and taken at 3, this copies
    // the last 2 and taken becomes 5; an immediate second call returns an empty list.
    std::vector<RecordedEvent> fresh(events.begin() + static_cast<long>(taken), events.end());
    taken = events.size();
    return fresh;
}

nlohmann::ordered_json LocalAnalytics::ParametersJson(const std::vector<Parameter>& parameters) {
    auto object = nlohmann::ordered_json::object();
    // When two parameters share a name, the later value replaces the earlier one at its first
    // position.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    return object;
}

std::string LocalAnalytics::Describe(const RecordedEvent& event) {
    if (event.parameters.empty()) return event.name;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw.
    return event.name + " " +
           ParametersJson(event.parameters).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::Append(const RecordedEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = UtcText(event.time);
    line["name"] = event.name;
    line["params"] = ParametersJson(event.parameters);
    std::string path = Files::Join(Application::PersistentDataPath(), FileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing pushes buffered bytes out now, so a write error shows in the stream state tested
    // next.
    out.flush();
    if (!out && !fileWarningGiven) {
        fileWarningGiven = true;
        Debug::LogWarning(
            Debug::Format("Analytics: could not write {0}; events are kept in memory only", path));
    }
}

} // namespace engine::sdk
