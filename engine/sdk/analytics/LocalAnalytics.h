#pragma once
// The analytics service of this machine: events go to "analytics.jsonl" in the data folder, one JSON
// line an event with its time, name and parameters, and to a recorder that tests and the driver read.
// The dependency check ends at the next main-thread drain with the status the test chose.
#include "engine/sdk/analytics/Analytics.h"

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::sdk {

struct RecordedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    std::chrono::system_clock::time_point time;
};

class LocalAnalytics final : public AnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // The stand-in behind AnalyticsSdk::Current(); Engine::Reset gives it a clean state.
    static LocalAnalytics& Instance();

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;

    // What the next dependency checks report (Available until told otherwise).
    void ScriptDependencyStatus(DependencyStatus status) { dependencyStatus = status; }

    const std::vector<RecordedEvent>& Events() const { return events; }
    // The events recorded since the previous call.
    std::vector<RecordedEvent> TakeNewEvents();
    const std::string& UserId() const { return userId; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }

    // Parameters as a JSON object in their order: strings as strings, integers as integers, doubles
    // as numbers with a fraction part.
    static nlohmann::ordered_json ParametersJson(const std::vector<Parameter>& parameters);
    // One line: the name, then the parameters as JSON when there are any.
    static std::string Describe(const RecordedEvent& event);

private:
    void Append(const RecordedEvent& event);
    void Clear();

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::vector<RecordedEvent> events;
    size_t taken = 0;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    bool fileWarningGiven = false;
};

} // namespace engine::sdk
