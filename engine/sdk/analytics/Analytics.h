#pragma once
// The analytics service as the game sees it: a dependency check, events with typed parameters, a
// user id and user properties. A real binding would implement AnalyticsSdk; here LocalAnalytics does.
#include "engine/async/Task.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToText(DependencyStatus status);

using ParameterValue = std::variant<std::string, int64_t, double>;

struct Parameter {
    Parameter(std::string name_, std::string value_) : name(std::move(name_)), value(std::move(value_)) {}
    Parameter(std::string name_, const char* value_) : name(std::move(name_)), value(std::string(value_)) {}
    Parameter(std::string name_, int64_t value_) : name(std::move(name_)), value(value_) {}
    Parameter(std::string name_, double value_) : name(std::move(name_)), value(value_) {}
    bool operator==(const Parameter&) const = default;

    std::string name;
    ParameterValue value;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Ends later; whoever awaits it continues on the main thread.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;

    // The service the game talks to.
    static AnalyticsSdk& Current();
};

} // namespace engine::sdk
