/*
 * Serves configuration values from a JSON file and keeps them as text in three maps: defaults,
 * fetched and active. FetchAsync settles how a fetch will end, from a queued script or from the
 * state of the server file, and Finish later records the outcome and fills fetched. ActivateAsync
 * then copies fetched to active, which GetValue searches before defaults, so fetched values stay
 * out of sight until an activation follows the fetch. Text is converted to a bool or number only
 * when a ConfigValue is read.
 */
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/JsonText.h"
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::sdk {

const char* ToText(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success:
        return "Success";
    case LastFetchStatus::Failure:
        return "Failure";
    case LastFetchStatus::Pending:
        return "Pending";
    }
    return "Failure";
}

const char* ToText(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid:
        return "Invalid";
    case FetchFailureReason::Throttled:
        return "Throttled";
    case FetchFailureReason::Error:
        return "Error";
    }
    return "Invalid";
}

namespace {

std::string Lowered(const std::string& text) {
    std::string out = text;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The number must fill the whole text: "12" gives 12, while "12abc", " 12", an empty text and a
// number out of T's range give nullopt. Read as an integer, "1.5" stops at the point and is
// refused too.
template <typename T> std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string DefaultText(const DefaultValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return engine::ToText(v);
        },
        value);
}

// Strings lose their JSON quotes and null becomes empty text; numbers, booleans, arrays and
// objects keep their compact JSON form, so true arrives as "true".
std::string ServerText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Takes finish by value so that the coroutine owns it after the caller has returned.
Task<> FinishAfter(double seconds, std::function<void()> finish) {
    co_await WaitForSecondsRealtime{static_cast<float>(seconds)};
    finish();
}

} // namespace

std::optional<bool> ConfigValue::Boolean() const {
    if (source == ValueSource::Static) return false;
    static const char* const truths[] = {"true", "t", "yes", "y", "on", "1"};
    static const char* const falsehoods[] = {"false", "f", "no", "n", "off", "0", ""};
    std::string lowered = Lowered(text);
    for (const char* t : truths)
        if (lowered == t) return true;
    for (const char* f : falsehoods)
        if (lowered == f) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::Long() const {
    // A key found nowhere reads as 0, whereas a key that exists with empty text gives nullopt.
    if (source == ValueSource::Static) return 0;
    return ParseWhole<int64_t>(text);
}

std::optional<double> ConfigValue::Double() const {
    if (source == ValueSource::Static) return 0.0;
    return ParseWhole<double>(text);
}

RemoteConfigSdk& RemoteConfigSdk::Current() {
    return LocalRemoteConfig::Instance();
}

LocalRemoteConfig& LocalRemoteConfig::Instance() {
    // The instance is never deleted, so the pointer held by the reset hook stays valid until the
    // process ends.
    static LocalRemoteConfig* instance = [] {
        auto* made = new LocalRemoteConfig();
        Engine::AddResetHook("engine.sdk.remote-config", [made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

// Assigning a fresh object also drops the server file path, the queued scripts and the recorded
// requests.
void LocalRemoteConfig::Clear() {
    *this = LocalRemoteConfig();
}

Task<> LocalRemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& values) {
    // Each call replaces the whole set; a default missing from the new values is gone.
    defaults.clear();
    for (const auto& [key, value] : values)
        defaults[key] = DefaultText(value);
    return Task<>::CompletedTask();
}

Task<> LocalRemoteConfig::FetchAsync(std::chrono::duration<double> cacheAge) {
    // Recorded before the cache check, so requests answered from the cache are listed as well.
    fetchRequests.push_back(cacheAge.count());
    TaskCompletionSource<> fetch;
    bool cacheFresh = cacheAge.count() > 0 && lastSuccessRealTime &&
                      Time::RealSeconds() - *lastSuccessRealTime < cacheAge.count();
    // With a cache age of 3600 and a success 100 seconds ago, the task completes at once and info
    // stays as it was. A queued script takes precedence over a fresh cache.
    if (cacheFresh && scripts.empty()) {
        fetch.SetResult();
        return fetch.GetTask();
    }

    // The default script is a success, kept when no script is queued and the file reads well. That
    // read only decides the ending; Finish reads the file again for the values.
    FetchScript script;
    if (!scripts.empty()) {
        script = scripts.front();
        scripts.pop_front();
    } else if (!ReadServer()) {
        script = {FetchTaskEnd::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, 0};
    }
    info.lastFetchStatus = LastFetchStatus::Pending;
    // Such a fetch stays Pending, and its task never ends.
    if (script.taskEnd == FetchTaskEnd::Never) return fetch.GetTask();

    // Captures script and fetch by value, since both are locals that are gone when a delayed
    // finish runs.
    auto finish = [this, script, fetch] { Finish(script, fetch); };
    if (script.latencySeconds > 0)
        FinishAfter(script.latencySeconds, finish).Forget();
    else
        MainThread::Post(finish);
    return fetch.GetTask();
}

// The recorded status and the way the task ends are independent, so a script may complete the task
// yet report Failure. Info is updated before the task ends, so whoever awaits it sees the new
// outcome.
void LocalRemoteConfig::Finish(const FetchScript& script, TaskCompletionSource<> fetch) {
    auto now = WallClock::UtcNow();
    info.lastFetchStatus = script.status;
    info.lastFetchFailureReason = script.reason;
    if (script.status == LastFetchStatus::Success) {
        // A scripted success without a readable file yields an empty map, and activating that
        // leaves only the defaults.
        fetched = ReadServer().value_or(std::map<std::string, std::string>{});
        fetchedWaiting = true;
        info.fetchTime = now;
        // The cache age is measured against this clock, not against the wall-clock fetchTime.
        lastSuccessRealTime = Time::RealSeconds();
    } else if (script.status == LastFetchStatus::Failure && script.reason == FetchFailureReason::Throttled) {
        info.throttledEndTime = now + std::chrono::hours(1);
    }

    switch (script.taskEnd) {
    case FetchTaskEnd::Completed:
        fetch.SetResult();
        break;
    case FetchTaskEnd::Faulted:
        fetch.SetException(std::make_exception_ptr(
            std::runtime_error("The remote configuration server cannot be reached.")));
        break;
    case FetchTaskEnd::Canceled:
        fetch.SetCanceled();
        break;
    // Not reached from FetchAsync, which returns before scheduling such a script.
    case FetchTaskEnd::Never:
        break;
    }
}

// Gives nullopt for no path, an unreadable file or anything but a JSON object. An empty object is
// a valid, empty set of values, so its fetch succeeds.
std::optional<std::map<std::string, std::string>> LocalRemoteConfig::ReadServer() const {
    if (!serverFile) return std::nullopt;
    auto text = Files::ReadAllText(*serverFile);
    if (!text) {
        Debug::LogWarning(
            Debug::Format("Remote configuration: cannot read the server file {0}", *serverFile));
        return std::nullopt;
    }
    auto parsed = JsonText::Parse(*text);
    if (!parsed || !parsed.value.is_object()) {
        Debug::LogWarning(
            Debug::Format("Remote configuration: the server file {0} is not a JSON object ({1})", *serverFile,
                          parsed ? "another JSON value" : parsed.error));
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parsed.value.items())
        values[key] = ServerText(value);
    return values;
}

Task<bool> LocalRemoteConfig::ActivateAsync() {
    // True means a fetch was waiting, even if its values equal the active ones; a second call
    // without a new fetch gives false.
    bool changed = fetchedWaiting;
    if (fetchedWaiting) {
        // Replaces the whole map, so keys the server no longer has fall back to their defaults.
        active = fetched;
        fetchedWaiting = false;
    }
    return Task<bool>::FromResult(changed);
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

} // namespace engine::sdk
