#pragma once
// A manager on the two scripted ad networks, as the first scene makes it, and helpers that play
// frames until something happens.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "platform/ads/AdsManager.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace adstest {

using engine::sdk::DirectLoadScript;
using engine::sdk::MediationAdKind;
using engine::sdk::MediationLoadScript;
using engine::sdk::ScriptedDirectAdSdk;
using engine::sdk::ScriptedMediationSdk;
using platform::AdsManager;
using platform::InterAdCloseReason;

constexpr float Frame = 1.0f / 60.0f;

class AdsManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto ids = std::make_shared<platform::AdUnitIds>();
        ids->admobAdaptiveBannerDefault = "adaptive-default";
        ids->admobCollapsibleBannerDefault = "collapsible-default";
        auto* object = engine::GameObject::Create("AdsManager");
        manager = object->AddComponent<AdsManager>();
        manager->adUnitIds = ids;
        manager->nativeAdConfigPool = std::make_shared<platform::AdMobNativeAdConfigPool>();
    }

    const platform::AdUnitIds& Ids() const { return *manager->adUnitIds; }
    ScriptedDirectAdSdk& Direct() { return ScriptedDirectAdSdk::Instance(); }
    ScriptedMediationSdk& Max() { return ScriptedMediationSdk::Instance(); }

    // Both networks started, and the interstitial lock of the start run out.
    void StartNetworks() {
        manager->Initialize();
        engine::Engine::StepSeconds(25.5, 0.1f);
    }
    void FillMax(MediationAdKind kind, const std::string& unit, bool fill = true) {
        MediationLoadScript script;
        script.fill = fill;
        Max().ScriptLoad(kind, unit, script);
    }
    void FillDirect(const std::string& unit, bool fill = true) {
        DirectLoadScript script;
        script.fill = fill;
        Direct().ScriptLoad(unit, script);
    }
    // Plays frames until `done` holds, at most `seconds` of real time; false when it never did.
    static bool PlayUntil(const std::function<bool()>& done, double seconds = 30) {
        double end = engine::Time::RealSeconds() + seconds;
        while (engine::Time::RealSeconds() < end) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    // The real times at which calls of `method` were made, while playing `seconds`.
    template <typename Count> static std::vector<double> CallTimes(Count count, double seconds) {
        std::vector<double> times;
        size_t seen = count();
        double end = engine::Time::RealSeconds() + seconds;
        while (engine::Time::RealSeconds() < end) {
            Frames();
            for (size_t now = count(); seen < now; ++seen)
                times.push_back(engine::Time::RealSeconds());
        }
        return times;
    }

    AdsManager* manager = nullptr;
};

} // namespace adstest
