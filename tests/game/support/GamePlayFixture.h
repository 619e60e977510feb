#pragma once
// The real game scene "GamePlay" as the app opens it, with a scriptable ad service, analytics ready,
// and a chapter catalogue of small stand-in chapters; taps go through the input phase like a finger's.
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/so/ChaptersSO.h"
#include "game/ui/UiController.h"
#include "platform/ads/FakeAdService.h"
#include "platform/analytics/AnalyticsManager.h"
#include "support/Outputs.h"

#include <memory>
#include <string>
#include <vector>

namespace gameplaytest {

using namespace engine;
using Kelu::BinaryData::DataManager;
using Strings = std::vector<std::string>;

class GamePlayTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ads = std::make_shared<platform::FakeAdService>();
        game::RegisterGameContent();
        UseChapters(5);
        platform::AdService::Install(ads);
        platform::AnalyticsManager::Instance()->Initialize();
        Frames(1);
        Before();
        SceneManager::LoadScene(SceneConst::GamePlayScene);
        // The daily reward popup arrives a frame or two later.
        Frames(3);
        Sent();
    }

    // Runs just before the scene loads: the place to prepare the player state.
    virtual void Before() {}

    // A catalogue of `count` stand-in chapters named "Chapter 0" and on.
    static void UseChapters(int count) {
        Resources::Register(ChaptersSO::AssetName, [count] {
            auto catalogue = std::make_shared<ChaptersSO>();
            for (int i = 0; i < count; ++i)
                catalogue->chapters.emplace_back(
                    std::make_shared<Template>("Chapter " + std::to_string(i), [](GameObject&) {}));
            return catalogue;
        });
    }

    static Kelu::BinaryData::LocalData& State() { return DataManager::Instance().LocalData(); }
    static UiController& Ui() { return *FindObjectOfType<UiController>(); }
    static GameManager& Manager() { return *FindObjectOfType<GameManager>(); }

    // The analytics events sent since the last call, described as the driver prints them.
    static Strings Sent() { return testsupport::Sent(); }
    static bool SentContains(const Strings& sent, const std::string& part) {
        for (const auto& line : sent)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    static Vector2 CentreOf(const Component* c) {
        const auto* rect = static_cast<const RectTransform*>(c->GetTransform());
        const Canvas* canvas = c->GetGameObject()->GetComponentInParent<Canvas>();
        const Camera* camera = canvas ? canvas->RenderCamera() : nullptr;
        return ScreenCentre(rect, camera);
    }
    // A finger's tap at the centre of the element: whatever is in front of it takes the tap.
    static void TapOn(const Component* c) { Tap(CentreOf(c)); }
    template <typename T> static void TapOn(const Ref<T>& c) { TapOn(c.get()); }
    static void TapPath(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        TapOn(go->GetTransform());
    }

    static bool Shown(const Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool Shown(const GameObject* go) { return go && go->ActiveInHierarchy(); }
    template <typename T> static bool Shown(const Ref<T>& c) { return Shown(c.get()); }

    static void CloseDailyReward() {
        if (!SceneManager::IsLoaded(SceneConst::DailyRewardScene)) return;
        // The popup takes the close button at once; its unload takes a frame or two.
        TapPath("DailyReward/DailyReward/Panel/Close");
        Frames(3);
    }

    std::shared_ptr<platform::FakeAdService> ads;
};

} // namespace gameplaytest
