#pragma once
// The game's tuning values that can change without a new build. Every value is a static typed
// variable with a built-in default, readable at any time; once a launch the store registers them
// with the remote configuration service, fetches, and on success takes the fetched values over and
// copies them into the preferences store.
#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "platform/singleton/SGTMB.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The values a fetched number may take; one outside them, or not finite, is refused.
struct RemoteValueRange {
    float min;
    float max;
    // What the warning says the value should be.
    const char* text;
};

class RemoteConfigManager : public SGTMB<RemoteConfigManager> {
public:
    class Variable {
    public:
        static constexpr uint8_t BoolType = 1;
        static constexpr uint8_t IntType = 2;
        static constexpr uint8_t FloatType = 3;
        static constexpr uint8_t StringType = 4;

        virtual ~Variable() = default;

        uint8_t type;
        // The remote key, also the preferences key.
        std::string Key;
        bool loadCachedVariable = false;

    protected:
        Variable(uint8_t type_, std::string key) : type(type_), Key(std::move(key)) {}

    private:
        friend class RemoteConfigManager;
        virtual const char* TypeText() const = 0;
        virtual std::string ValueText() const = 0;
        virtual void AddDefault(std::map<std::string, engine::sdk::DefaultValue>& defaults) const = 0;
        // False, leaving the value alone, when the fetched text is not of this variable's type.
        virtual bool TakeOver(const engine::sdk::ConfigValue& value) = 0;
        virtual void WritePreference() const = 0;
        virtual void LoadPreference() = 0;
        virtual void RestoreDefault() = 0;
    };

    using Range = RemoteValueRange;
    static constexpr Range AnyNumber{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                     "a number"};
    static constexpr Range Seconds{0.0f, std::numeric_limits<float>::max(), "a number of seconds, 0 or more"};
    static constexpr Range Chance{0.0f, 1.0f, "a chance from 0 to 1"};

    template <typename T, uint8_t Code> class TypedVariable : public Variable {
    public:
        TypedVariable(std::string key, T value, Range range_ = AnyNumber)
            : Variable(Code, std::move(key)), Value(value), range(range_), defaultValue(value) {}
        operator const T&() const { return Value; }

        T Value;

    private:
        const char* TypeText() const override;
        std::string ValueText() const override;
        void AddDefault(std::map<std::string, engine::sdk::DefaultValue>& defaults) const override;
        bool TakeOver(const engine::sdk::ConfigValue& value) override;
        void WritePreference() const override;
        void LoadPreference() override;
        void RestoreDefault() override {
            Value = defaultValue;
            loadCachedVariable = false;
        }

        // Only numbers have one.
        Range range;
        T defaultValue;
    };

    using BoolVariable = TypedVariable<bool, Variable::BoolType>;
    using IntVariable = TypedVariable<int32_t, Variable::IntType>;
    using FloatVariable = TypedVariable<float, Variable::FloatType>;
    using StringVariable = TypedVariable<std::string, Variable::StringType>;

    // Seconds, where a value is a time.
    static StringVariable bannerType;
    static BoolVariable reloadAdaptiveOnCloseAd;
    static StringVariable admobAdaptiveBannerIdChain;
    static StringVariable admobCollapsibleBannerIdChain;
    static StringVariable admobAppOpenIdChain;
    static StringVariable admobInterIdChain;
    static StringVariable admobRewardIdChain;
    static FloatVariable admobChainReloadDelayed;
    static FloatVariable interstitialAd_StartDelay;
    static FloatVariable interstitialAd_Interval;
    static FloatVariable interstitialAd_Rewarded_Interval;
    static FloatVariable collapsibleBannerAd_Interval;
    static FloatVariable collapsibleBannerShowDelayTime;
    static FloatVariable collapsibleBannerShowDuration;
    static StringVariable admobNativeAdConfigs;
    static BoolVariable isClickItemOnRewardAds;
    static FloatVariable isClickItemOnRewardAdsValue;
    static IntVariable showInterByChapter;

    // Called once with true when the fetched values were taken over, else false. Assigning replaces
    // an earlier handler.
    engine::Delegate<void(bool)> OnFetchCompleted;

    // Registers the variables, hands their defaults to the service and starts the fetch.
    void Initialize();
    engine::Task<> FetchDataAsync();

    const std::vector<Variable*>& Variables() const { return variables; }

private:
    void AddVariables();
    void LoadDatas();
    void SetDefaultAsync();
    void FetchComplete(engine::Task<>& fetchTask);
    void RefrectProperties();
    static bool HookDefaultsIntoReset();

    static const bool resetHooked;
    std::vector<Variable*> variables;
};

} // namespace platform
