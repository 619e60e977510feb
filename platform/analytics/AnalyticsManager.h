#pragma once
// The one door from the game to the analytics service: checks the service once at start, says when
// it is ready, and turns the game's typed calls into named events. Calls made before the service is
// ready are dropped, not queued.
#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "platform/singleton/SGTMB.h"

#include <string>

namespace platform {

class AnalyticsManager : public SGTMB<AnalyticsManager> {
public:
    // Raised once, when the service's dependencies are found available.
    engine::Event<> OnAnalyticsReady;

    void Initialize();
    bool IsReady() const { return serviceIsReady; }

    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& key, const std::string& value);

    // True when the service is ready and the event went out.
    bool LogEvent(const std::string& name);
    void LogEventAdsRevenue(const std::string& position, const std::string& ad_unit,
                            const std::string& ad_network, const std::string& ad_format, double revenue,
                            const std::string& currency);
    void LogEventChapterStart(int chapterId, int count);
    void LogEventChapterFinish(int chapterId, int count, int duration);
    void LogEventWorkStart(int count);
    void LogEventWorkFinish(int count, int duration);
    void LogEventCurrencyGain(int amount, const std::string& name, const std::string& reason);
    void LogEventCurrencyLose(int amount, const std::string& name, const std::string& reason);
    void LogEventBtnClick(const std::string& name, const std::string& screen, const std::string& source);
    void LogEventScreenShow(const std::string& name, const std::string& source);
    void LogEventPopUpShow(const std::string& name, const std::string& source);

private:
    engine::Task<> CheckDependenciesAsync();

    bool serviceIsReady = false;
};

} // namespace platform
