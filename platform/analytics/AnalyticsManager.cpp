/*
 * Sends the game's typed calls to the analytics service as named events, all behind one flag,
 * serviceIsReady. Initialize starts a coroutine that awaits the dependency check; an Available
 * result sets the flag and then raises OnAnalyticsReady. The sending methods read the flag first
 * and return without a log line while it is false, so after a failed check they stay silent unless
 * Initialize is called again and succeeds.
 */
#include "platform/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/analytics/Analytics.h"

#include <cstdint>

namespace platform {

using engine::Debug;
using engine::sdk::AnalyticsSdk;
using engine::sdk::Parameter;

namespace {
// The cast names the 64-bit integer type outright. Parameters here are also built from doubles and
// strings, and a plain int would leave the choice to overload resolution.
Parameter Integer(const char* name, int value) {
    return Parameter(name, static_cast<int64_t>(value));
}
} // namespace

// Does not wait for the check: the task is detached, so a caller that needs the service listens to
// OnAnalyticsReady or asks IsReady.
void AnalyticsManager::Initialize() {
    CheckDependenciesAsync().Forget();
}

engine::Task<> AnalyticsManager::CheckDependenciesAsync() {
    co_await engine::BindTo{this};
    engine::sdk::DependencyStatus status;
    engine::Task<engine::sdk::DependencyStatus> check =
        AnalyticsSdk::Current().CheckAndFixDependenciesAsync();
    // A thrown exception and a status other than Available end alike: one error line, the flag
    // left false and no event raised.
    try {
        status = co_await check;
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Could not resolve all analytics dependencies: {0}", e.what()));
        co_return;
    }
    if (status != engine::sdk::DependencyStatus::Available) {
        Debug::LogError(
            Debug::Format("Could not resolve all analytics dependencies: {0}", engine::sdk::ToText(status)));
        co_return;
    }
    // The flag goes first so that a handler of OnAnalyticsReady can log at once; in the other
    // order its calls would be dropped.
    serviceIsReady = true;
    OnAnalyticsReady.Invoke();
}

// An id given too early is not remembered, so the caller has to give it again once the service is
// ready. The same holds for SetUserProperty.
void AnalyticsManager::SetUserId(const std::string& userId) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().SetUserId(userId);
}

void AnalyticsManager::SetUserProperty(const std::string& key, const std::string& value) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().SetUserProperty(key, value);
}

// The result mirrors the flag, not what the service does with the event. The typed methods below
// return nothing, so their callers learn of a drop only through IsReady.
bool AnalyticsManager::LogEvent(const std::string& name) {
    if (!serviceIsReady) return false;
    AnalyticsSdk::Current().LogEvent(name);
    return true;
}

// Four strings stand side by side, so swapped arguments still compile and only show up as wrong
// values in "ad_paid". The revenue is sent unscaled, with its currency next to it.
void AnalyticsManager::LogEventAdsRevenue(const std::string& position, const std::string& ad_unit,
                                          const std::string& ad_network, const std::string& ad_format,
                                          double revenue, const std::string& currency) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("ad_paid", {
                                                    {"position", position},
                                                    {"ad_unit", ad_unit},
                                                    {"ad_format", ad_format},
                                                    {"ad_network", ad_network},
                                                    {"currency", currency},
                                                    {"value", revenue},
                                                });
}

void AnalyticsManager::LogEventChapterStart(int chapterId, int count) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("chapter_start",
                                     {Integer("chapter", chapterId), Integer("play_count", count)});
    // Reached only when the event was handed over, so these lines show that it was. Chapter 3
    // played for the 2nd time prints "chapter3" and "count2".
    Debug::LogWarning("chapter" + engine::ToText(chapterId));
    Debug::LogWarning("count" + engine::ToText(count));
}

// The duration is passed on without conversion, so its unit is whatever the caller measured in.
void AnalyticsManager::LogEventChapterFinish(int chapterId, int count, int duration) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent(
        "chapter_finish",
        {Integer("chapter", chapterId), Integer("play_count", count), Integer("duration", duration)});
    Debug::LogWarning("chapter" + engine::ToText(chapterId));
    Debug::LogWarning("count" + engine::ToText(count));
    Debug::LogWarning(engine::ToText(duration));
}

void AnalyticsManager::LogEventWorkStart(int count) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("work_start", {Integer("play_count", count)});
    Debug::LogWarning("work_count" + engine::ToText(count));
}

// Prints before it sends, the reverse of the chapter methods; the event itself is not affected.
void AnalyticsManager::LogEventWorkFinish(int count, int duration) {
    if (!serviceIsReady) return;
    Debug::LogWarning("work_finish_count" + engine::ToText(count));
    Debug::LogWarning(engine::ToText(duration));
    AnalyticsSdk::Current().LogEvent("work_finish",
                                     {Integer("play_count", count), Integer("duration", duration)});
}

// The direction lies in the event name, not in the sign: the amount is neither checked nor
// negated, here or in LogEventCurrencyLose.
void AnalyticsManager::LogEventCurrencyGain(int amount, const std::string& name, const std::string& reason) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("currency_gain",
                                     {Integer("amount", amount), {"name", name}, {"reason", reason}});
}

void AnalyticsManager::LogEventCurrencyLose(int amount, const std::string& name, const std::string& reason) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("currency_lose",
                                     {Integer("amount", amount), {"name", name}, {"reason", reason}});
}

void AnalyticsManager::LogEventBtnClick(const std::string& name, const std::string& screen,
                                        const std::string& source) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("btn_click", {{"name", name}, {"screen", screen}, {"source", source}});
}

void AnalyticsManager::LogEventScreenShow(const std::string& name, const std::string& source) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("screen_show", {{"name", name}, {"source", source}});
}

// Carries the same two parameters as "screen_show"; only the event name tells a popup from a
// screen.
void AnalyticsManager::LogEventPopUpShow(const std::string& name, const std::string& source) {
    if (!serviceIsReady) return;
    AnalyticsSdk::Current().LogEvent("popup_show", {{"name", name}, {"source", source}});
}

} // namespace platform
