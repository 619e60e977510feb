/*
 * Moves each tuning value between its built-in default, the variable in memory, the remote service
 * and the preferences store. Initialize lists the variables, loads the flagged ones from
 * preferences, hands the current values to the service as defaults and starts the fetch. When that
 * ends, FetchComplete reads the service's own status; on success RefrectProperties takes the
 * values over, saves and logs them, and the handler is told last. The variables are static, so the
 * manager holds only pointers to them, and an engine reset puts their defaults back.
 */
#include "platform/analytics/RemoteConfigManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/OutsideText.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/UtcText.h"

#include <cmath>
#include <limits>

namespace platform {

using engine::Debug;
using engine::PlayerPrefs;
using engine::sdk::RemoteConfigSdk;

using Manager = RemoteConfigManager;

// In the order the service registers them.
Manager::StringVariable Manager::bannerType{"bannerType", "admob"};
Manager::BoolVariable Manager::reloadAdaptiveOnCloseAd{"reloadAdaptiveOnCloseAd", false};
Manager::StringVariable Manager::admobAdaptiveBannerIdChain{"admobAdaptiveBannerIdChain", ""};
Manager::StringVariable Manager::admobCollapsibleBannerIdChain{"admobCollapsibleBannerIdChain", ""};
Manager::StringVariable Manager::admobAppOpenIdChain{"admobAppOpenIdChain", ""};
Manager::StringVariable Manager::admobInterIdChain{"admobInterIdChain", ""};
Manager::StringVariable Manager::admobRewardIdChain{"admobRewardIdChain", ""};
// The third argument is the range that TakeOver checks. With Seconds, a fetched -1 is refused and
// 0.5 stays, while 0 is accepted.
Manager::FloatVariable Manager::admobChainReloadDelayed{"admobChainReloadDelayed", 0.5f, Manager::Seconds};
Manager::FloatVariable Manager::interstitialAd_StartDelay{"interstitialAd_StartDelay", 25.0f,
                                                          Manager::Seconds};
Manager::FloatVariable Manager::interstitialAd_Interval{"interstitialAd_Interval", 50.0f, Manager::Seconds};
Manager::FloatVariable Manager::interstitialAd_Rewarded_Interval{"interstitialAd_Rewarded_Interval", 20.0f,
                                                                 Manager::Seconds};
Manager::FloatVariable Manager::collapsibleBannerAd_Interval{"collapsibleBannerAd_Interval", 10.0f,
                                                             Manager::Seconds};
Manager::FloatVariable Manager::collapsibleBannerShowDelayTime{"collapsibleBannerShowDelayTime", 0.3f,
                                                               Manager::Seconds};
Manager::FloatVariable Manager::collapsibleBannerShowDuration{"collapsibleBannerShowDuration", 8.0f,
                                                              Manager::Seconds};
Manager::StringVariable Manager::admobNativeAdConfigs{"admobNativeAdConfigs", ""};
Manager::BoolVariable Manager::isClickItemOnRewardAds{"isClickItemOnRewardAds", true};
// A fraction, not a percentage: a fetched 30 lies outside Chance and is refused, leaving 0.3.
Manager::FloatVariable Manager::isClickItemOnRewardAdsValue{"isClickItemOnRewardAdsValue", 0.3f,
                                                            Manager::Chance};
// Integers are not checked against a range, so zero and negative numbers are taken over as well.
Manager::IntVariable Manager::showInterByChapter{"showInterByChapter", 1};

namespace {

// The one list that registration and reset work from. A new variable has to be added here as well
// as defined above, or it would be neither fetched, saved nor reset. The pointers stay valid
// because the variables are static.
std::vector<Manager::Variable*> AllVariables() {
    return {&Manager::bannerType,
            &Manager::reloadAdaptiveOnCloseAd,
            &Manager::admobAdaptiveBannerIdChain,
            &Manager::admobCollapsibleBannerIdChain,
            &Manager::admobAppOpenIdChain,
            &Manager::admobInterIdChain,
            &Manager::admobRewardIdChain,
            &Manager::admobChainReloadDelayed,
            &Manager::interstitialAd_StartDelay,
            &Manager::interstitialAd_Interval,
            &Manager::interstitialAd_Rewarded_Interval,
            &Manager::collapsibleBannerAd_Interval,
            &Manager::collapsibleBannerShowDelayTime,
            &Manager::collapsibleBannerShowDuration,
            &Manager::admobNativeAdConfigs,
            &Manager::isClickItemOnRewardAds,
            &Manager::isClickItemOnRewardAdsValue,
            &Manager::showInterByChapter};
}

// Joined to the message without a space: in frame 120 a pending fetch logs "Latest Fetch call
// still pending.120".
std::string FrameText() {
    return engine::ToText(engine::Time::FrameCount());
}

} // namespace

// Defined after the variables, so that it is set up after them.
const bool Manager::resetHooked = Manager::HookDefaultsIntoReset();

// Returns a value only so that it can initialise resetHooked, which makes the registration run
// during static initialisation, without any manager object.
bool RemoteConfigManager::HookDefaultsIntoReset() {
    // The variables outlive the manager, so without this hook fetched values would still be in
    // them after a reset. The lambda captures nothing and gathers the pointers anew each time.
    engine::Engine::AddResetHook("platform.RemoteConfigManager", [] {
        for (Variable* v : AllVariables())
            v->RestoreDefault();
    });
    return true;
}

// ---- Typed variables ----

template <> const char* Manager::BoolVariable::TypeText() const {
    return "a boolean";
}
template <> const char* Manager::IntVariable::TypeText() const {
    return "an integer";
}
// The wording comes from the range, so the warning about a refused value states the limit it broke
// and not merely that a number was expected.
template <> const char* Manager::FloatVariable::TypeText() const {
    return range.text;
}
template <> const char* Manager::StringVariable::TypeText() const {
    return "a string";
}

// A string comes back unescaped; RefrectProperties escapes it before printing the final list.
template <typename T, uint8_t Code> std::string Manager::TypedVariable<T, Code>::ValueText() const {
    return engine::ToText(Value);
}

template <typename T, uint8_t Code>
void Manager::TypedVariable<T, Code>::AddDefault(
    std::map<std::string, engine::sdk::DefaultValue>& defaults) const {
    // Takes the current Value, not defaultValue, so a value that LoadDatas has read becomes the
    // service's default too.
    defaults[Key] = Value;
}

// The optional tells a fetched false, which is taken over, from text that is no boolean, which
// leaves the value alone.
template <> bool Manager::BoolVariable::TakeOver(const engine::sdk::ConfigValue& value) {
    auto b = value.Boolean();
    if (b) Value = *b;
    return b.has_value();
}
// Fails only when the text is no integer. A large number is accepted and wraps: 4294967298 is 2 to
// the 32nd plus 2, so it is stored as 2.
template <> bool Manager::IntVariable::TakeOver(const engine::sdk::ConfigValue& value) {
    auto n = value.Long();
    // Only the low 32 bits are kept, as the service's 64-bit integers are narrowed to the variable's.
    if (n) Value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*n)));
    return n.has_value();
}
// A value too large for a float would become infinite; a time cannot be NaN or negative.
template <> bool Manager::FloatVariable::TakeOver(const engine::sdk::ConfigValue& value) {
    // The size is tested while the number is still a double: 1e39 is finite here but beyond the
    // float limit of about 3.4e38, so it has to be refused before the cast.
    auto d = value.Double();
    if (!d || !std::isfinite(*d) || std::fabs(*d) > std::numeric_limits<float>::max()) return false;
    const auto narrowed = static_cast<float>(*d);
    // Both limits are inclusive and compared after narrowing. For a chance, 1 is accepted, 1.5 is
    // refused, and 1.00000001 passes because it rounds to 1 as a float.
    if (narrowed < range.min || narrowed > range.max) return false;
    Value = narrowed;
    return true;
}
// Any text is a valid string, so this cannot refuse, and a string variable never causes the
// warning in RefrectProperties.
template <> bool Manager::StringVariable::TakeOver(const engine::sdk::ConfigValue& value) {
    Value = value.String();
    return true;
}

// Booleans are kept as integers, non-zero meaning true.
template <> void Manager::BoolVariable::WritePreference() const {
    PlayerPrefs::SetInt(Key, Value ? 1 : 0);
}
template <> void Manager::IntVariable::WritePreference() const {
    PlayerPrefs::SetInt(Key, Value);
}
template <> void Manager::FloatVariable::WritePreference() const {
    PlayerPrefs::SetFloat(Key, Value);
}
template <> void Manager::StringVariable::WritePreference() const {
    PlayerPrefs::SetString(Key, Value);
}

// In all four loaders the current value is the fallback, so a key that was never saved leaves the
// variable as it was.
template <> void Manager::BoolVariable::LoadPreference() {
    Value = PlayerPrefs::GetInt(Key, Value ? 1 : 0) != 0;
}
template <> void Manager::IntVariable::LoadPreference() {
    Value = PlayerPrefs::GetInt(Key, Value);
}
template <> void Manager::FloatVariable::LoadPreference() {
    Value = PlayerPrefs::GetFloat(Key, Value);
}
template <> void Manager::StringVariable::LoadPreference() {
    Value = PlayerPrefs::GetString(Key, Value);
}

// These have to follow the specialisations above, since a member may not be specialised after it
// has been instantiated. They also emit ValueText and AddDefault, whose bodies other source files
// cannot see.
template class Manager::TypedVariable<bool, Manager::Variable::BoolType>;
template class Manager::TypedVariable<int32_t, Manager::Variable::IntType>;
template class Manager::TypedVariable<float, Manager::Variable::FloatType>;
template class Manager::TypedVariable<std::string, Manager::Variable::StringType>;

// ---- The store ----

void RemoteConfigManager::Initialize() {
    // The order counts: the next two steps walk the list filled here, and the fetch starts last
    // because its result overwrites what they set up.
    AddVariables();
    LoadDatas();
    SetDefaultAsync();
    Debug::Log("RemoteConfig configured and ready!");
    FetchDataAsync().Forget();
}

// Clears the flag on six string variables first, so that LoadDatas skips them and they keep the
// value they hold in memory until a fetch succeeds.
void RemoteConfigManager::AddVariables() {
    for (Variable* v :
         {static_cast<Variable*>(&bannerType), static_cast<Variable*>(&admobAdaptiveBannerIdChain),
          static_cast<Variable*>(&admobCollapsibleBannerIdChain),
          static_cast<Variable*>(&admobAppOpenIdChain), static_cast<Variable*>(&admobInterIdChain),
          static_cast<Variable*>(&admobRewardIdChain)})
        v->loadCachedVariable = false;
    // Appends without clearing, so Initialize is to run once per manager; a second run would list
    // each variable twice.
    for (Variable* v : AllVariables())
        variables.push_back(v);
}

void RemoteConfigManager::LoadDatas() {
    for (Variable* v : variables)
        if (v->loadCachedVariable) v->LoadPreference();
}

// Builds the whole map, then hands it over in one call. The task is detached, so Initialize goes
// on without waiting for it.
void RemoteConfigManager::SetDefaultAsync() {
    std::map<std::string, engine::sdk::DefaultValue> defaults;
    for (const Variable* v : variables)
        v->AddDefault(defaults);
    RemoteConfigSdk::Current().SetDefaultsAsync(defaults).Forget();
}

engine::Task<> RemoteConfigManager::FetchDataAsync() {
    co_await engine::BindTo{this};
    Debug::Log("Fetching data...");
    // Kept in a named variable because FetchComplete asks the same task how it ended after the
    // wait is over.
    engine::Task<> fetch = RemoteConfigSdk::Current().FetchAsync(std::chrono::duration<double>(0));
    // Swallowing the exception lets control reach FetchComplete after a failure too, so a waiting
    // handler still gets its answer.
    try {
        co_await fetch;
    } catch (...) {
        // How the fetch ended is read from the task itself.
    }
    FetchComplete(fetch);
}

void RemoteConfigManager::FetchComplete(engine::Task<>& fetchTask) {
    // The task's state only picks a log line; the result comes from the service's status below.
    // IsCompleted is asked last, so a canceled or faulted task gets its own message even if it
    // also counts as completed.
    if (fetchTask.IsCanceled())
        Debug::Log("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        Debug::Log("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        Debug::Log("Fetch completed successfully!");

    RemoteConfigSdk& service = RemoteConfigSdk::Current();
    engine::sdk::ConfigInfo info = service.Info();
    bool result = false;
    switch (info.lastFetchStatus) {
    case engine::sdk::LastFetchStatus::Success:
        service.ActivateAsync().Forget();
        Debug::Log(Debug::Format("Remote data loaded and ready (last fetch time {0}).",
                                 engine::sdk::UtcText(info.fetchTime)) +
                   FrameText());
        // Runs before the handler is called, so the handler already reads the new values, and the
        // preferences have been written by then.
        RefrectProperties();
        result = true;
        break;
    case engine::sdk::LastFetchStatus::Failure:
        // The reason affects only the log, and Invalid prints nothing; each of them leaves the
        // result false.
        switch (info.lastFetchFailureReason) {
        case engine::sdk::FetchFailureReason::Throttled:
            Debug::Log("Fetch throttled until " + engine::sdk::UtcText(info.throttledEndTime) + FrameText());
            break;
        case engine::sdk::FetchFailureReason::Error:
            Debug::Log("Fetch failed for unknown reason" + FrameText());
            break;
        case engine::sdk::FetchFailureReason::Invalid:
            break;
        }
        break;
    case engine::sdk::LastFetchStatus::Pending:
        Debug::Log("Latest Fetch call still pending." + FrameText());
        break;
    }
    // The handler is optional. It is called for failed and pending fetches as well, so code
    // waiting for the configuration can carry on with the values it has.
    if (OnFetchCompleted) OnFetchCompleted(result);
}

// Works in three passes: take over, save, log. A refused value costs only its own variable, which
// keeps what it held while the loop goes on to the next.
void RemoteConfigManager::RefrectProperties() {
    RemoteConfigSdk& service = RemoteConfigSdk::Current();
    for (Variable* v : variables) {
        engine::sdk::ConfigValue value = service.GetValue(v->Key);
        if (!v->TakeOver(value))
            Debug::LogWarning(Debug::Format(
                "RemoteConfig: the fetched value {0} of {1} is not {2}; keeping {3}",
                engine::OutsideText::Quote(value.String()), v->Key, v->TypeText(), v->ValueText()));
    }
    // Saves every variable, including those that refused a fetched value, so the store matches
    // memory after each successful fetch.
    for (const Variable* v : variables)
        v->WritePreference();
    // Escaped because a string variable holds whatever text the service sent, which could
    // otherwise break up the log line.
    for (const Variable* v : variables)
        Debug::LogWarning(Debug::Format("RemoteConfig - {0}: {1}", v->Key,
                                        engine::OutsideText::Escape(v->ValueText(), 4096)));
}

} // namespace platform
