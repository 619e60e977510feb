#pragma once
// The remote configuration service as the game sees it: defaults, a fetch with a cache age,
// activation, the last fetch's information and typed values by key. A real binding would implement
// RemoteConfigSdk; here LocalRemoteConfig does.
#include "engine/async/Task.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToText(LastFetchStatus status);
const char* ToText(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // The last successful fetch; the epoch when there was none.
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

enum class ValueSource { Static, Default, Remote };

// A value as the service holds it: text, read as whichever type the reader wants. A reading that
// does not convert comes back empty, so the reader can tell a bad value from a real one.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text_, ValueSource source_) : text(std::move(text_)), source(source_) {}

    // "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off", "0", "" in any case.
    std::optional<bool> Boolean() const;
    std::optional<int64_t> Long() const;
    std::optional<double> Double() const;
    const std::string& String() const { return text; }
    ValueSource Source() const { return source; }

private:
    std::string text;
    ValueSource source = ValueSource::Static;
};

using DefaultValue = std::variant<bool, int32_t, float, std::string>;

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;

    virtual Task<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) = 0;
    // Ends completed, faulted or canceled, later; whoever awaits it continues on the main thread.
    // A cache age of zero always asks the server.
    virtual Task<> FetchAsync(std::chrono::duration<double> cacheAge) = 0;
    // Makes the fetched values the ones GetValue reads; true when there was something to activate.
    virtual Task<bool> ActivateAsync() = 0;
    virtual ConfigInfo Info() const = 0;
    // The activated value, else the default, else a static empty one.
    virtual ConfigValue GetValue(const std::string& key) const = 0;

    // The service the game talks to.
    static RemoteConfigSdk& Current();
};

} // namespace engine::sdk
